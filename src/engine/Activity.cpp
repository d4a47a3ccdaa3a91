#include "engine/Activity.h"

namespace engine {

namespace {
struct Record {
    Activity::Handler* handler = nullptr;
    int movedToBack = 0;
    std::vector<std::string> urls;
};
Record& R() {
    static Record r;
    return r;
}
} // namespace

void Activity::Use(Handler* handler) {
    R().handler = handler;
}

void Activity::MoveTaskToBack() {
    ++R().movedToBack;
    if (R().handler) R().handler->MoveTaskToBack();
}

bool Activity::CanMoveTaskToBack() {
    return !R().handler || R().handler->CanMoveTaskToBack();
}

bool Activity::OffersSaveFiles() {
    return R().handler && R().handler->OffersSaveFiles();
}

void Activity::ExportSave() {
    if (R().handler) R().handler->ExportSave();
}

void Activity::ImportSave() {
    if (R().handler) R().handler->ImportSave();
}

bool Activity::OpenURL(std::string_view url) {
    R().urls.emplace_back(url);
    return R().handler ? R().handler->OpenURL(url) : true;
}

int Activity::movedToBack() {
    return R().movedToBack;
}
const std::vector<std::string>& Activity::openedUrls() {
    return R().urls;
}
void Activity::ResetRecord() {
    R().movedToBack = 0;
    R().urls.clear();
}

} // namespace engine
