/*
 * Draws the current frame off-screen and saves it as a PNG, keeping the drawing surface for later
 * calls.
 */
#include "app/Screenshot.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/platform/Graphics.h"

#include <algorithm>
#include <cctype>

namespace app {

// Defined here because the header only forward-declares Graphics, and unique_ptr needs the full
// type to delete it.
Screenshot::Screenshot() = default;
Screenshot::~Screenshot() = default;

bool Screenshot::Save(const std::filesystem::path& file, std::string& error) {
    std::string ext = file.extension().string();
    // Lower-cased so that ".PNG" is accepted too.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".png") {
        error = "screenshot files end in .png";
        return false;
    }
    int w = engine::Screen::width(), h = engine::Screen::height();
    // The surface is replaced only when the screen size has changed.
    if (!graphics_ || graphics_->width() != w || graphics_->height() != h) {
        graphics_ = engine::platform::Graphics::CreateOffscreen(w, h, error);
        if (!graphics_) return false;
    }
    renderer_.DrawGame(*graphics_);
    if (!graphics_->ReadPixels().SavePng(file, error)) return false;
    engine::log::Info("screenshot {} ({}x{})", file.string(), w, h);
    return true;
}

} // namespace app
