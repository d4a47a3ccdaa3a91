#pragma once
// What the game asks of the application's host besides drawing and sound: sending the game to the
// background and opening a web page. The application installs a handler at start; without one the
// requests are only counted and kept, so tests and the driver can see them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Activity {
public:
    struct Handler {
        virtual ~Handler() = default;
        virtual void MoveTaskToBack() = 0;
        virtual bool OpenURL(std::string_view url) = 0;
        // False where the game cannot be sent away (a web page): the game then asks no quit question.
        virtual bool CanMoveTaskToBack() const { return true; }
        // True where the options window offers the save as a file (a web page: a download and a file
        // picker); the two calls then start those.
        virtual bool OffersSaveFiles() const { return false; }
        virtual void ExportSave() {}
        virtual void ImportSave() {}
    };
    static void Use(Handler* handler); // null: record only

    static void MoveTaskToBack();
    static bool CanMoveTaskToBack();
    static bool OffersSaveFiles();
    static void ExportSave();
    static void ImportSave();
    static bool OpenURL(std::string_view url);

    static int movedToBack();
    static const std::vector<std::string>& openedUrls();
    static void ResetRecord();
};

} // namespace engine
