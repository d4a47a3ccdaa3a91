#pragma once
// The game's access to the player's stored preferences: forwards to the store the application
// opened (SQLite on disk, or memory in unit tests).
#include "engine/prefs/Prefs.h"

namespace engine {

class PlayerPrefs {
public:
    static Prefs& store();
    static void Use(Prefs* prefs); // not owned

    static int GetInt(std::string_view key, int def = 0) { return store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0) { return store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return store().GetString(key, def);
    }
    static void SetInt(std::string_view key, int v) { store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { store().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return store().HasKey(key); }
    static void DeleteKey(std::string_view key) { store().DeleteKey(key); }

    // Writes made while a Batch lives are durable together (a crash keeps all or none):
    //     PlayerPrefs::Batch batch;
    //     data.Dia(dia - price);
    //     board->SpecialTreeInstantiate(num);
    class Batch {
    public:
        Batch() : prefs_(store()) { prefs_.BeginBatch(); }
        ~Batch() { prefs_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };
};

} // namespace engine
