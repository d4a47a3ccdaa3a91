#pragma once
// The player's stored preferences: typed values under text keys.
// Every setter has reached durable storage before it returns, except inside a batch (durable when the
// outermost batch ends) and, where the frame loop asked for it, until the end of the current frame.
#include <cstdint>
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

    // A number that moves on with every change of the values, so that a reader may keep what it
    // made of a value until it moves (the gold as a number, parsed from its text). 0: this store does
    // not count its changes; read again every time.
    virtual std::uint64_t Revision() const { return 0; }

    // The stored type of a key, for tools and the headless driver.
    virtual std::optional<PrefType> TypeOf(std::string_view key) = 0;

    // Writes between BeginBatch and the matching EndBatch become durable together: after a crash the
    // store holds all of them or none. Batches nest; the outermost EndBatch commits.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // With frame commits on, writes outside a batch wait for CommitFrame, which the frame loop calls
    // at the end of every frame, so a frame's writes cost one commit.
    virtual void SetFrameCommits(bool /*on*/) {}
    virtual void CommitFrame() {}

    // False while writes cannot reach storage (disk full, file gone read-only); they are held, in
    // order, and written again at every commit until they succeed.
    virtual bool Saving() const { return true; }

    // A good moment for housekeeping away from the frame (pause, quit); commits what is held first.
    virtual void Flush() {}
};

} // namespace engine
