// Writes the two balance tables, assets/BuildingTable.csv and assets/RandomTable.csv:
//
//     balance_tables OUTDIR
//
// The output is a pure function of the formulas below (integer arithmetic only), so the committed
// tables must equal a fresh run; a test checks that. Change a formula here, rerun into assets/, commit
// both. Row L (counted from 1) stands for building level L, or for highest building level H = L.
//
// Income, "goldper" = gold per second of one building of level L:
//     goldper(L) = floor( ((L + 1)!)^2 / (4 * 3^(L - 1)) )
// Each level earns (L + 1)^2 / 3 times the one before: x3 at level 2, x5.3 at 3, x33 at 10, x320 at 30,
// x1240 at 60. Merging two buildings into one therefore always pays (x1.5 for the first merge and more
// every level), the early levels climb gently (1, 3, 16, 133, 1600 gold/s) and the late game moves about
// one unit letter (x1000) per level. Level 10 earns 11 digits, level 30 54 digits, two-letter units
// ("AA" = 10^81) first show at level 41 and level 60 earns 139 digits (about 4.6 * 10^138 gold/s).
// Gold saved at one level is small change a few levels later, so the next level always matters.
//
// Gold-buy price, "goldbuy" for highest level H (the offer sells a building of level H - 3):
//     goldbuy(H) = seconds(H) * goldper(H), rounded half up to two significant digits,
//     seconds(H) = 60 + floor(H^2 / 12)
// The player's income is dominated by the top building, so the price is about a minute of income early
// (62 s at level 5, 68 s at 10), 93 s at 20, 135 s at 30 and 360 s (6 minutes) at 60. Eight purchases make
// the next top building, so buying alone climbs a level in 8 to 48 minutes of income. The square keeps the
// first weeks quick (something to buy every minute or two of play) and puts the length of the game into
// the last twenty levels, where the offline reward and long sessions pay most of the gold. Rows 1 to 4
// are never offered (the offer shows from level 5) and follow the same rule.
//
// Random box, "min" and "max" for highest level H: the box gives a uniform level from min to max.
//     max(H) = max(2, H - 2)
//     min(H) = max(2, max(H) - floor(H / 6))
// Never the level just below the top, so a box cannot replace the last merge, and never level 1, so the
// first box is worth more than a free tap on the generator; the range widens from one level early to
// eleven (48 to 58) at level 60, so its best outcome is one level above the gold-buy offer's.
//
// Box price in diamonds, "usedia", with t = (H - 1) / 59:
//     usedia(H) = 10 + 90 t^2, rounded to the nearest 5       (10 up to level 10, 30 at 30, 100 at 60)
// Level-up reward in diamonds, "reward", paid when the highest level reaches H:
//     reward(H) = 5 + 195 (t + t^2) / 2, rounded to the nearest 5   (5 early, 20 at 10, 75 at 30, 200 at 60)
// The reward buys about two boxes per new level from level 10 on, fewer before, so diamonds from play
// keep up with the box without making it free. Row 1's reward is never paid (the game starts there).
#include <gmpxx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int kLevels = 60;
constexpr long kSpan = kLevels - 1; // t = (H - 1) / kSpan

mpz_class Factorial(unsigned long n) {
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), n);
    return f;
}

mpz_class Power(unsigned long base, unsigned long exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exponent);
    return p;
}

mpz_class GoldPer(int level) {
    mpz_class top = Factorial(static_cast<unsigned long>(level + 1));
    top *= top;
    mpz_class bottom = 4 * Power(3, static_cast<unsigned long>(level - 1));
    return top / bottom; // both positive: truncation is floor
}

mpz_class RoundTwoDigits(const mpz_class& v) {
    std::size_t digits = v.get_str().size();
    if (digits <= 2) return v;
    mpz_class unit = Power(10, digits - 2);
    return (v + unit / 2) / unit * unit;
}

mpz_class GoldBuy(int highest) {
    long seconds = 60L + static_cast<long>(highest) * highest / 12;
    return RoundTwoDigits(seconds * GoldPer(highest));
}

// Nearest multiple of 5 of num / den (den > 0, num >= 0), halves up.
long NearestFive(long num, long den) {
    return 5 * ((2 * num + 5 * den) / (10 * den));
}

int BoxMax(int highest) {
    return std::max(2, highest - 2);
}
int BoxMin(int highest) {
    return std::max(2, BoxMax(highest) - highest / 6);
}

long UseDia(int highest) {
    long s = highest - 1;
    return NearestFive(10 * kSpan * kSpan + 90 * s * s, kSpan * kSpan);
}

long Reward(int highest) {
    long s = highest - 1;
    long den = 2 * kSpan * kSpan;
    return NearestFive(5 * den + 195 * (kSpan * s + s * s), den);
}

std::string BuildingTable() {
    std::string out = "level,goldper,goldbuy\n";
    for (int level = 1; level <= kLevels; ++level)
        out += std::to_string(level) + "," + GoldPer(level).get_str() + "," + GoldBuy(level).get_str() + "\n";
    return out;
}

std::string RandomTable() {
    std::string out = "level,min,max,usedia,reward\n";
    for (int h = 1; h <= kLevels; ++h)
        out += std::to_string(h) + "," + std::to_string(BoxMin(h)) + "," + std::to_string(BoxMax(h)) + "," +
               std::to_string(UseDia(h)) + "," + std::to_string(Reward(h)) + "\n";
    return out;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "balance_tables: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: balance_tables OUTDIR   (writes BuildingTable.csv and RandomTable.csv)\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "balance_tables: cannot create " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    bool ok = Write(dir / "BuildingTable.csv", BuildingTable());
    ok = Write(dir / "RandomTable.csv", RandomTable()) && ok;
    return ok ? 0 : 1;
}
