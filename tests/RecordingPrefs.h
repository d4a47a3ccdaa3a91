#pragma once
// A store for tests that notes every write (a delete included) and the write group it came in: 0
// outside any group, else the group's number, counted from 1. It passes everything on to another store,
// its own MemoryPrefs unless one is given.
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class RecordingPrefs final : public engine::Prefs {
public:
    struct Write {
        std::string key;
        int group;
    };
    std::vector<Write> writes;

    RecordingPrefs() : inner_(own_) {}
    explicit RecordingPrefs(engine::Prefs& inner) : inner_(inner) {}

    // The group of the key's last write; -1 when it was never written.
    int GroupOf(std::string_view key) const {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->key == key) return it->group;
        return -1;
    }

    int GetInt(std::string_view k, int d) override { return inner_.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) override { return inner_.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) override { return inner_.GetString(k, d); }
    void SetInt(std::string_view k, int v) override { Note(k), inner_.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { Note(k), inner_.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { Note(k), inner_.SetString(k, v); }
    bool HasKey(std::string_view k) override { return inner_.HasKey(k); }
    void DeleteKey(std::string_view k) override { Note(k), inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }
    std::uint64_t Revision() const override { return inner_.Revision(); }
    std::optional<engine::PrefType> TypeOf(std::string_view k) override { return inner_.TypeOf(k); }
    void BeginBatch() override {
        if (depth_++ == 0) ++groups_;
        inner_.BeginBatch();
    }
    void EndBatch() override {
        --depth_;
        inner_.EndBatch();
    }

private:
    void Note(std::string_view k) { writes.push_back({std::string(k), depth_ > 0 ? groups_ : 0}); }
    engine::MemoryPrefs own_;
    engine::Prefs& inner_;
    int depth_ = 0;
    int groups_ = 0;
};

} // namespace testing_support
