// Every #include under src/ against the table of allowed directions in src/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSrc = CITYLOOM_SOURCE_DIR;

struct Rules {
    std::map<std::string, std::set<std::string>> mayInclude; // folder -> folders
    std::map<std::string, std::string> onlyIn;               // outside header prefix -> folder
};

std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> out;
    static const std::regex tick("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), tick), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

// Rows "| `folder` | `a`, `b` |" of the two tables after the heading "## What may include what".
Rules ReadRules(std::string& error) {
    Rules rules;
    std::ifstream in(kSrc / "README.md");
    if (!in) {
        error = "cannot read src/README.md";
        return rules;
    }
    std::string line;
    bool inSection = false;
    enum { None, Folders, Outside } table = None;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## What may include what";
            table = None;
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("| folder |", 0) == 0)
            table = Folders;
        else if (line.rfind("| header |", 0) == 0)
            table = Outside;
        if (line.rfind("| `", 0) != 0 || table == None) continue;
        const auto bar = line.find('|', 1);
        const auto left = Backticked(line.substr(0, bar));
        const auto right = Backticked(line.substr(bar));
        if (left.size() != 1) continue;
        if (table == Folders)
            rules.mayInclude[left[0]].insert(right.begin(), right.end());
        else if (right.size() == 1)
            rules.onlyIn[left[0]] = right[0];
    }
    if (rules.mayInclude.empty()) error = "src/README.md has no table under \"## What may include what\"";
    return rules;
}

// The table's folder that holds `path` (relative to src/): the longest row that is a prefix of it.
std::string FolderOf(const Rules& rules, const std::string& path) {
    std::string best;
    for (const auto& [folder, _] : rules.mayInclude) {
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

struct Include {
    std::string file; // relative to src/
    int line;
    std::string header;
    bool quoted;
};

std::vector<Include> AllIncludes() {
    std::vector<Include> out;
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, include)) {
                out.push_back({fs::relative(entry.path(), kSrc).generic_string(), n, m[2], m[1] == "\""});
            }
        }
    }
    return out;
}

std::string Where(const Include& inc) {
    return "src/" + inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header;
}

} // namespace

TEST(IncludeRules, EveryEdgeIsInTheTable) {
    std::string error;
    const Rules rules = ReadRules(error);
    ASSERT_EQ(error, "");
    std::vector<std::string> faults;
    for (const auto& inc : AllIncludes()) {
        if (!inc.quoted) continue;
        const std::string from = FolderOf(rules, inc.file);
        if (from.empty()) {
            faults.push_back("src/" + inc.file + " is in a folder the table does not list");
            continue;
        }
        if (inc.header.find('/') == std::string::npos) continue; // beside the including file
        if (inc.header.rfind("../", 0) == 0) {
            faults.push_back(Where(inc) + ": relative paths hide the direction, name the folder");
            continue;
        }
        const std::string to = FolderOf(rules, inc.header);
        if (to.empty()) {
            faults.push_back(Where(inc) + ": not a folder the table lists");
            continue;
        }
        if (to != from && !rules.mayInclude.at(from).contains(to)) {
            faults.push_back(Where(inc) + ": " + from + " may not include " + to);
        }
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::ostringstream s;
        for (const auto& f : faults)
            s << f << "\n";
        return s.str();
    }();
}

TEST(IncludeRules, OutsideLibrariesStayInTheirFolder) {
    std::string error;
    const Rules rules = ReadRules(error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(rules.onlyIn.contains("SDL"));
    std::vector<std::string> faults;
    for (const auto& inc : AllIncludes()) {
        if (inc.quoted) continue;
        for (const auto& [prefix, folder] : rules.onlyIn) {
            if (inc.header.rfind(prefix, 0) == 0 && FolderOf(rules, inc.file) != folder) {
                faults.push_back(Where(inc) + ": only " + folder + " may");
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::ostringstream s;
        for (const auto& f : faults)
            s << f << "\n";
        return s.str();
    }();
}

// The table must also read right: every folder under src/ that holds sources has a row, and every row
// names folders that are rows themselves.
TEST(IncludeRules, TheTableCoversEveryFolder) {
    std::string error;
    const Rules rules = ReadRules(error);
    ASSERT_EQ(error, "");
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        if (!entry.is_directory()) continue;
        const auto rel = fs::relative(entry.path(), kSrc).generic_string();
        const bool holdsSources = std::any_of(
            fs::directory_iterator(entry.path()), fs::directory_iterator(), [](const fs::directory_entry& e) {
                return e.path().extension() == ".cpp" || e.path().extension() == ".h";
            });
        if (holdsSources) {
            EXPECT_TRUE(rules.mayInclude.contains(rel)) << "src/" << rel << " has no row";
        }
    }
    for (const auto& [folder, targets] : rules.mayInclude) {
        for (const auto& t : targets) {
            EXPECT_TRUE(rules.mayInclude.contains(t)) << folder << " names " << t;
        }
    }
}
