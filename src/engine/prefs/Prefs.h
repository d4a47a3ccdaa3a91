#pragma once
// The player's stored preferences: typed values under text keys.
// Every setter has reached durable storage before it returns; there is no save step.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PrefType { Int, Float, String };

class Prefs {
public:
    virtual ~Prefs() = default;

    // Reads return the default when the key is absent or holds another type
    // (the wrong-typed case is logged once per key, never thrown).
    virtual int GetInt(std::string_view key, int def = 0) = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The stored type of a key, for tools and the headless driver.
    virtual std::optional<PrefType> TypeOf(std::string_view key) = 0;

    // A good moment for housekeeping away from the frame (pause, quit).
    virtual void Flush() {}

    // Writes between these two reach storage together or not at all: a crash in between loses them all,
    // never a part. Groups nest; the outermost end commits. Use PrefsWriteGroup rather than calling them.
    virtual void BeginWrites() {}
    virtual void EndWrites() {}
};

class PrefsWriteGroup {
public:
    explicit PrefsWriteGroup(Prefs& prefs) : prefs_(prefs) { prefs_.BeginWrites(); }
    ~PrefsWriteGroup() { prefs_.EndWrites(); }
    PrefsWriteGroup(const PrefsWriteGroup&) = delete;
    PrefsWriteGroup& operator=(const PrefsWriteGroup&) = delete;

private:
    Prefs& prefs_;
};

} // namespace engine
