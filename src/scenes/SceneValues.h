#pragma once
// Values set with a scene, read from assets/scenes/<name>.toml. A missing file or a value of the wrong
// kind is an engine::AssetError naming the file and the key; a missing key takes the builder's default.
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace toml {
inline namespace v3 {
class table;
}
} // namespace toml

namespace scenes {

class SceneValues {
public:
    explicit SceneValues(const std::string& sceneName);
    ~SceneValues();

    // "scenes/<name>.toml", for messages.
    const std::string& file() const { return file_; }

    // "Section.key" paths.
    int Int(const std::string& path, int def) const;
    double Float(const std::string& path, double def) const;
    bool Bool(const std::string& path, bool def) const;
    std::string Str(const std::string& path, const std::string& def) const;
    std::vector<std::string> StrList(const std::string& path) const;

    // The same, refusing a value outside its sensible range with an AssetError that names it. Every
    // Float is refused when it is not finite.
    int Int(const std::string& path, int def, int low, int high) const;
    double Float(const std::string& path, double def, double low, double high) const;
    double Positive(const std::string& path, double def) const;              // finite and above 0
    std::vector<std::string> NonEmptyStrList(const std::string& path) const; // absent, or at least one
    std::vector<long long> IntList(const std::string& path) const;

private:
    std::string file_;
    std::unique_ptr<toml::table> table_;
};

} // namespace scenes
