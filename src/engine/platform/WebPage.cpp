#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__

std::string WebPage::Origin() {
    char* text = static_cast<char*>(
        reinterpret_cast<void*>(EM_ASM_INT({ return stringToNewUTF8(window.location.origin); })));
    std::string origin = text ? text : "";
    std::free(text);
    return origin;
}

void WebPage::PersistFiles() {
    EM_ASM({
        if (Module.cityloomPersist) Module.cityloomPersist();
    });
}

bool WebPage::CopyKept() {
    return EM_ASM_INT({ return Module.cityloomStorage == 'ok' && !Module.cityloomSaveFailing ? 1 : 0; }) != 0;
}

bool WebPage::TestHooks() {
    return EM_ASM_INT({ return Module.cityloomTest ? 1 : 0; }) != 0;
}

bool WebPage::CanvasKeepsPixels() {
    return EM_ASM_INT({
               var gl = Module.ctx;
               var attributes = gl && gl.getContextAttributes ? gl.getContextAttributes() : null;
               return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
           }) != 0;
}

void WebPage::ExportSave() {
    EM_ASM({
        if (Module.cityloomExport) Module.cityloomExport();
    });
}

void WebPage::ImportSave() {
    EM_ASM({
        if (Module.cityloomImport) Module.cityloomImport();
    });
}

namespace {
void Step(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) emscripten_cancel_main_loop();
}
} // namespace

void WebPage::RunFrames(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls it on every animation frame.
    auto* held = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(Step, held, 0, 1);
}

void WebPage::CallFramesEvery(int everyMs) {
    // Asked of the loop as it is: the page's wake may have put it back on animation frames.
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (everyMs > 0 && (mode != EM_TIMING_SETTIMEOUT || value != everyMs))
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, everyMs);
    else if (everyMs <= 0 && (mode != EM_TIMING_RAF || value != 1))
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

bool WebPage::FramesOnTimer() {
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    return mode == EM_TIMING_SETTIMEOUT;
}

#else

std::string WebPage::Origin() {
    return {};
}

void WebPage::PersistFiles() {}

bool WebPage::CopyKept() {
    return true;
}

bool WebPage::TestHooks() {
    return false;
}

bool WebPage::CanvasKeepsPixels() {
    return false;
}

void WebPage::ExportSave() {}

void WebPage::ImportSave() {}

void WebPage::RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

void WebPage::CallFramesEvery(int) {}

bool WebPage::FramesOnTimer() {
    return false;
}

#endif

} // namespace engine::platform
