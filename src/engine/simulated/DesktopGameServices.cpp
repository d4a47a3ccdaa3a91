#include "engine/simulated/DesktopGameServices.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/simulated/Language.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kDialogName = "SignInPanel";
constexpr const char* kPanelName = "LeaderboardPanel";
constexpr int kRows = 9; // and the player's own row below them

using simulated::Korean;

const char* Say(const char* en, const char* ko) {
    return Korean() ? ko : en;
}

using kit::Box;
using kit::Lettering;
using kit::Node;

const Color kHint = Color::Rgb(0x8a7a6a);
const Color kCover = Color::Rgb(0x0b0812, 0.7f);
constexpr int kSortingOrder = 900; // above the game's canvases, below a video's card

// A name as a player typed it, shown as typed (no markup).
Text* Typed(GameObject& o, std::string text, float size, Text::Align align = Text::Align::Center) {
    Text* t = Lettering(o, std::move(text), size, kit::kInk, align);
    t->richText = false;
    return t;
}

// The panel is made anew for each showing; the old one is renamed first, since it is only gone at
// the end of the frame.
void RemovePanel(Scene& s) {
    if (GameObject* old = s.FindAny(kPanelName)) {
        old->name = "LeaderboardPanel_Closed";
        old->SetActive(false);
        s.Destroy(*old);
    }
}

std::string ScoreText(std::int64_t score) {
    return Korean() ? "레벨 " + std::to_string(score) : "Level " + std::to_string(score);
}

} // namespace

const std::vector<DesktopGameServices::Entry>& DesktopGameServices::Rivals() {
    static const std::vector<Entry> rivals{
        {"Harbor Mira", 58}, {"Junho", 51},  {"Ada Brick", 44}, {"Seoyeon", 37}, {"Tomas", 30},
        {"Lina Vale", 24},   {"Minjun", 18}, {"Ruth K.", 12},   {"Doyun", 7},    {"Ivo", 3},
    };
    return rivals;
}

DesktopGameServices::DesktopGameServices() = default;

DesktopGameServices::~DesktopGameServices() {
    Freeze(false);
}

bool DesktopGameServices::SetMode(const std::string& word) {
    if (word == "online") {
        online_ = true;
    } else if (word == "offline") {
        online_ = false;
    } else if (word == "accept") {
        refuse_ = false;
    } else if (word == "refuse") {
        refuse_ = true;
    } else if (word == "signout") {
        signedIn_ = false;
    } else if (word == "forget") {
        signedIn_ = false;
        account_.clear();
        PlayerPrefs::DeleteKey(Keys::Account);
    } else {
        return false;
    }
    return true;
}

void DesktopGameServices::ApplyEnvironment() {
    const char* env = std::getenv("CITYLOOM_GAMES");
    if (!env) return;
    std::stringstream words(env);
    std::string word;
    while (std::getline(words, word, ','))
        if (!word.empty() && !SetMode(word))
            log::Warn("CITYLOOM_GAMES: unknown mode '{}'", word.substr(0, 40));
}

std::uint64_t DesktopGameServices::Track(const Component& who) {
    auto it = serials_.find(&who);
    if (it != serials_.end()) return it->second;
    return serials_[&who] = nextSerial_++;
}

void DesktopGameServices::Detach(const Component& listener) {
    serials_.erase(&listener);
}

void DesktopGameServices::Post(std::function<void()> event) {
    mailbox_.Post(std::move(event));
}

void DesktopGameServices::Answer(Waiter w, bool ok) {
    Post([this, w = std::move(w), ok] {
        auto it = serials_.find(w.who);
        if (it == serials_.end() || it->second != w.serial) return; // its component is gone
        if (w.done) w.done(ok);
    });
}

void DesktopGameServices::SignIn(const Component& requester, std::function<void(bool)> done) {
    ++signIns_;
    Waiter w{&requester, Track(requester), std::move(done)};
    if (signedIn_) {
        Answer(std::move(w), true);
        return;
    }
    waiters_.push_back(std::move(w));
    if (signingIn_ || dialogOpen_) return; // one sign-in answers everyone who asked
    if (!online_) {
        StartSignIn(false);
        return;
    }
    if (account_.empty() && PlayerPrefs::HasKey(Keys::Account))
        account_ = CleanName(PlayerPrefs::GetString(Keys::Account, ""));
    if (!account_.empty()) {
        StartSignIn(true); // the remembered account signs in without asking
        return;
    }
    OpenDialog();
}

void DesktopGameServices::StartSignIn(bool succeeds) {
    signingIn_ = true;
    signInSucceeds_ = succeeds;
    signInDoneUs_ = Time::NowUs() + static_cast<std::int64_t>(kSignInSeconds * 1e6f);
}

void DesktopGameServices::FinishSignIn(bool ok) {
    signingIn_ = false;
    if (!ok) {
        signedIn_ = false;
        // Only an account that signed in before stays remembered.
        account_ =
            PlayerPrefs::HasKey(Keys::Account) ? CleanName(PlayerPrefs::GetString(Keys::Account, "")) : "";
    }
    if (ok) {
        signedIn_ = true;
        PlayerPrefs::SetString(Keys::Account, account_);
    }
    log::Info("game services: {}", ok ? "signed in" : "sign-in failed");
    CloseDialog();
    for (auto& w : std::exchange(waiters_, {}))
        Answer(std::move(w), ok);
}

void DesktopGameServices::DialogSignIn() {
    if (!dialogOpen_ || signingIn_) return;
    Scene& s = SceneManager::persistent();
    if (auto* field = s.FindAny("SignInName")) {
        if (auto* input = field->GetComponent<InputField>()) account_ = CleanName(input->text);
    }
    if (account_.empty()) account_ = CleanName("");
    if (auto* status = s.FindAny("SignInStatus"))
        if (auto* t = status->GetComponent<Text>()) t->text = Say("Signing in...", "로그인 중...");
    StartSignIn(online_ && !refuse_);
}

void DesktopGameServices::DialogCancel() {
    if (!dialogOpen_ || signingIn_) return;
    FinishSignIn(false);
}

void DesktopGameServices::Freeze(bool on) {
    if (!on && holdFreeze_) {
        releaseNext_ = true;
        return;
    }
    if (on == frozen_) return;
    frozen_ = on;
    SceneManager::FreezeActive(on);
}

void DesktopGameServices::OpenDialog() {
    Scene& s = SceneManager::persistent();
    dialogOpen_ = true;
    Freeze(true);
    if (GameObject* made = s.FindAny(kDialogName)) {
        if (auto* field = s.FindAny("SignInName"))
            if (auto* input = field->GetComponent<InputField>()) input->focused = true;
        if (auto* status = s.FindAny("SignInStatus"))
            if (auto* t = status->GetComponent<Text>()) t->text.clear();
        made->SetActive(true);
        return;
    }
    GameObject& card =
        kit::Window(s, "SignInPanelCard", &kit::Overlay(s, kDialogName, kSortingOrder, kCover), 40, 600, 560);
    GameObject& badge = Node(s, "SignInBadge", &card, 0, 200, 120, 120);
    Box(badge, kit::kGreen, 60);
    Lettering(Node(s, "SignInBadgeMark", &badge, 0, 0, 110, 110), "G", 64);
    Lettering(Node(s, "SignInTitle", &card, 0, 100, 560, 60),
              Say("Sign in to Game Services", "게임 서비스 로그인"), 34, kit::kInk);
    Lettering(Node(s, "SignInHint", &card, 0, 42, 560, 44), Say("Your player name", "플레이어 이름"), 24,
              kHint);

    GameObject& field = Node(s, "SignInName", &card, 0, -20, 460, 70);
    Box(field, kit::kWhite, 14);
    auto* input = field.AddComponent<InputField>();
    input->characterLimit = kNameLimit;
    input->text = "Player";
    input->focused = true;
    input->textComponent = Typed(Node(s, "SignInNameText", &field, 0, 0, 430, 60), "Player", 30);
    Lettering(Node(s, "SignInStatus", &card, 0, -100, 560, 44), "", 24, kHint);
    kit::ButtonRow(
        s, card, -200, 230, 84, 30,
        {{"SignIn_Ok", Say("Sign in", "로그인"), kit::kGreen, kit::kGreenLip, [this] { DialogSignIn(); }},
         {"SignIn_Cancel", Say("Cancel", "취소"), kit::kGrey, kit::kGreyLip, [this] { DialogCancel(); }}});
}

void DesktopGameServices::CloseDialog() {
    if (!dialogOpen_) return;
    dialogOpen_ = false;
    if (auto* d = SceneManager::persistent().FindAny(kDialogName)) d->SetActive(false);
    if (!panelOpen_) Freeze(false);
}

void DesktopGameServices::ReportScore(const Component& requester, const std::string& leaderboardId,
                                      std::int64_t score, std::function<void(bool)> done) {
    Waiter w{&requester, Track(requester), std::move(done)};
    const bool sent = signedIn_ && online_ && !leaderboardId.empty() && score >= 0;
    if (sent) {
        ++reports_;
        lastReport_ = score;
        lastBoard_ = leaderboardId;
        // The board keeps the best a player ever reported.
        if (score > Best(leaderboardId))
            PlayerPrefs::SetString(std::string(Keys::BestPrefix) + leaderboardId, std::to_string(score));
    }
    Answer(std::move(w), sent);
}

std::int64_t DesktopGameServices::Best(const std::string& leaderboardId) {
    const std::string text = PlayerPrefs::GetString(std::string(Keys::BestPrefix) + leaderboardId, "");
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || v < 0) return 0; // damaged: nothing kept
    return v;
}

std::vector<DesktopGameServices::Entry> DesktopGameServices::Ranked(const std::string& account,
                                                                    std::int64_t best, int& playerRow) {
    std::vector<Entry> rows = Rivals();
    playerRow = -1;
    if (account.empty()) return rows;
    // A tie ranks the player behind whoever reached the score first.
    auto at = std::find_if(rows.begin(), rows.end(), [&](const Entry& e) { return e.score < best; });
    playerRow = static_cast<int>(at - rows.begin());
    rows.insert(at, Entry{account, best});
    return rows;
}

std::string DesktopGameServices::CleanName(const std::string& typed) {
    std::string out;
    int points = 0;
    for (unsigned char c : typed) {
        if (c < 0x20 || c == 0x7f || c == '<' || c == '>') continue;
        if ((c & 0xc0) != 0x80) {
            if (points == kNameLimit) break;
            ++points;
        }
        out += static_cast<char>(c);
    }
    // A cut may leave half a character at the end: drop its lead byte too.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) {
        std::size_t start = out.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(out[start]) & 0xc0) == 0x80)
            --start;
        const unsigned char lead = static_cast<unsigned char>(out[start]);
        const std::size_t need = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (out.size() - start == need) break;
        out.erase(start);
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "Player";
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return out;
}

void DesktopGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    ++shows_;
    Scene& s = SceneManager::persistent();
    RemovePanel(s);
    GameObject& card = kit::Window(s, "LeaderboardPanelCard",
                                   &kit::Overlay(s, kPanelName, kSortingOrder, kCover), 40, 620, 1060);
    Lettering(Node(s, "LeaderboardTitle", &card, 0, 470, 580, 60), Say("Leaderboard", "리더보드"), 40,
              kit::kInk);
    Lettering(Node(s, "LeaderboardSubtitle", &card, 0, 420, 580, 40),
              Say("Highest building level", "최고 건물 레벨"), 24, kHint);
    Text* note = Lettering(Node(s, "LeaderboardMessage", &card, 0, 0, 540, 200), "", 30, kit::kInk);
    auto addRow = [&](const std::string& name, int place, const Entry& e, bool mine) {
        const float y = 350 - (name == "LeaderboardRow_Player" ? kRows : place) * 70.0f;
        GameObject& row = Node(s, name, &card, 0, y, 560, 62);
        Box(row, mine ? Color::Rgb(0xd8f3e2) : kit::kWhite, 14);
        Lettering(Node(s, "Rank", &row, -240, 0, 70, 56), std::to_string(place + 1), 28, kit::kInk);
        Typed(Node(s, "Name", &row, -30, 0, 320, 56), e.name, 28, Text::Align::Left);
        Lettering(Node(s, "Score", &row, 200, 0, 150, 56), ScoreText(e.score), 26, kit::kGreenLip,
                  Text::Align::Right);
    };
    if (!online_) {
        note->text = Say("Can't reach the game services.\nCheck your connection and try again.",
                         "게임 서비스에 연결할 수 없습니다.\n연결을 확인하고 다시 시도해 주세요.");
    } else if (!signedIn_) {
        note->text = Say("Sign in to see the leaderboard.", "리더보드를 보려면 로그인하세요.");
    } else {
        int mine = -1;
        const auto rows = Ranked(account_, Best(leaderboardId), mine);
        for (int k = 0; k < kRows && k < static_cast<int>(rows.size()); ++k)
            addRow("LeaderboardRow_" + std::to_string(k), k, rows[static_cast<std::size_t>(k)], k == mine);
        // A player ranked below the shown rows still sees their own place.
        if (mine >= kRows) addRow("LeaderboardRow_Player", mine, rows[static_cast<std::size_t>(mine)], true);
    }
    kit::TextButton(s, "Close", &card, 0, -455, 260, 84, kit::kGrey, kit::kGreyLip, Say("Close", "닫기"), 30,
                    [this] { CloseLeaderboard(); });
    panelOpen_ = true;
    Freeze(true);
}

void DesktopGameServices::CloseLeaderboard() {
    if (!panelOpen_) return;
    panelOpen_ = false;
    RemovePanel(SceneManager::persistent());
    if (!dialogOpen_) Freeze(false);
}

std::string DesktopGameServices::ProfileImage() const {
    return signedIn_ ? "ui/logo" : "";
}

void DesktopGameServices::Poll() {
    if (releaseNext_) {
        releaseNext_ = false;
        if (!dialogOpen_ && !panelOpen_) Freeze(false);
    }
    // The back key closes the services' screen, as on a phone. The board behind stays still for the
    // rest of this frame, so that the same press does not also reach it.
    if (Input::GetKeyDown(Key::Back) && (panelOpen_ || (dialogOpen_ && !signingIn_))) {
        holdFreeze_ = true;
        if (panelOpen_)
            CloseLeaderboard();
        else
            DialogCancel();
        holdFreeze_ = false;
    }
    if (signingIn_ && Time::NowUs() >= signInDoneUs_) FinishSignIn(signInSucceeds_);
    mailbox_.Deliver();
}

std::string DesktopGameServices::StateJson() const {
    return JsonObject()
        .Bool("signedIn", signedIn_)
        .Raw("account", account_.empty() ? "null" : JsonString(account_))
        .Bool("online", online_)
        .Bool("refuse", refuse_)
        .Bool("signingIn", signingIn_)
        .Bool("dialog", dialogOpen_)
        .Bool("leaderboard", panelOpen_)
        .Int("signIns", signIns_)
        .Int("reports", reports_)
        .Int("lastScore", lastReport_)
        .Int("shows", shows_)
        .Int("best", lastBoard_.empty() ? 0 : Best(lastBoard_))
        .str();
}

} // namespace engine
