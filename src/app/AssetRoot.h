#pragma once
// Picks the assets folder at start: $CITYLOOM_ASSETS when set, else the folder an installed game keeps
// beside its executable (<prefix>/share/cityloom/assets), else the source tree the build came from.
namespace app {

void ChooseAssetRoot();

} // namespace app
