/*
 * Turns the command line into one Options value for the boot code to read. Parse walks argv once,
 * checks each value's form and range as it meets it, and afterwards refuses combinations that
 * contradict each other. Parse and ResolveFolders return false with one line of text in error, and
 * leave the printing to the caller. ResolveFolders belongs after a successful Parse, since it
 * fills just the folders that the flags left empty.
 */
#include "Options.h"

#include <charconv>
#include <limits>
#include <tuple>

#include "platform/GameFolders.h"

namespace {

// Accepts text only when the whole of it is a decimal number within lo..hi. from_chars skips no
// blanks and takes no plus sign, so " 5", "+5" and the empty string fail, and a number too large
// for T comes back as an error instead of wrapping. On failure out keeps its former value.
template <class T>
bool ParseInt(const std::string& text, T lo, T hi, T& out) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The ptr test catches trailing characters: "12x" parses as 12 but stops before the x, so it
    // is refused.
    if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Splits at the first lowercase x, so "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is not a number. The width is stored before the height is read, so a bad height leaves w
// changed.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), 16, 16384, w) && ParseInt(text.substr(x + 1), 16, 16384, h);
}

}  // namespace

bool Options::Parse(int argc, const char* const* argv, Options& out, std::string& error) {
    // Starts from the defaults in the header, so nothing survives from an earlier use of out.
    // After a false return out holds whatever the flags before the bad one had set.
    out = Options{};
    // argv[0] is the program's own name, so the flags start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits --flag=value at the first equals sign, so a value may itself contain one:
        // "--save-dir=a=b" gives the folder "a=b". A single-dash argument is left whole.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the value from either spelling, "--level=5" or "--level 5". In the second form
        // it moves i on, so the loop does not read the value as a flag, and it takes the next
        // argument whatever that looks like. An inline value may be empty, as in "--font=", which
        // is why the text flags test for that themselves.
        auto needValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Returns false so that a branch can set the message and leave Parse in one statement.
        auto bad = [&](const char* what) {
            error = flag + ": '" + value + "' is not " + what;
            return false;
        };
        // Refuses "--headless=1" rather than dropping the value unnoticed.
        auto noValue = [&]() {
            if (!inlineValue) return true;
            error = flag + " takes no value";
            return false;
        };

        if (flag == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return false;
            out.fullscreen = true;
        } else if (flag == "--touch") {
            if (!noValue()) return false;
            out.touch = true;
        } else if (flag == "--autoplay") {
            if (!noValue()) return false;
            out.autoplay = true;
        } else if (flag == "--designer") {
            if (!noValue()) return false;
            out.designer = true;
        } else if (flag == "--editor") {
            if (!needValue()) return false;
            if (value == "new")
                out.editorNew = true;
            else if (!ParseInt(value, 1, 100, out.editorLevel))
                return bad("a level number from 1 to 100 or 'new'");
        } else if (flag == "--campaign") {
            if (!noValue()) return false;
            out.campaign = true;
        } else if (flag == "--from" || flag == "--to") {
            if (!needValue()) return false;
            // A reference to the chosen field lets both flags share one range check and one
            // message.
            int& n = flag == "--from" ? out.from : out.to;
            if (!ParseInt(value, 1, 100, n)) return bad("a level number from 1 to 100");
        } else if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--frames") {
            if (!needValue()) return false;
            // The type is spelled out because the literal 1 would deduce int and clash with the
            // int64_t limit. The lower bound keeps 0 free to mean that no limit was given.
            if (!ParseInt<int64_t>(value, 1, std::numeric_limits<int64_t>::max(), out.frames))
                return bad("a frame count of 1 or more");
        } else if (flag == "--screenshot") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a file name");
            out.screenshot = value;
        } else if (flag == "--dump-ui") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a file name");
            out.dumpUi = value;
        } else if (flag == "--record" || flag == "--replay") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a file name");
            (flag == "--record" ? out.record : out.replay) = value;
        } else if (flag == "--size") {
            if (!needValue()) return false;
            if (!ParseSize(value, out.width, out.height)) return bad("a size WxH (16..16384)");
        } else if (flag == "--seed") {
            if (!needValue()) return false;
            // 0 is accepted but equals the default, so "--seed 0" acts as if the flag were absent.
            // A minus sign is refused because the type is unsigned.
            if (!ParseInt<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max(), out.seed))
                return bad("a seed from 0 to 4294967295");
        } else if (flag == "--font") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a font file");
            out.font = value;
        } else if (flag == "--save-dir") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a folder");
            out.saveDir = value;
        } else if (flag == "--data-dir") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a folder");
            out.dataDir = value;
        } else if (flag == "--assets-dir") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a folder");
            out.assetsDir = value;
        } else if (flag == "--level") {
            if (!needValue()) return false;
            if (!ParseInt(value, 1, 9999, out.level)) return bad("a level number of 1 or more");
        } else if (flag == "--difficulty") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a difficulty");
            out.difficulty = value;
        } else if (flag == "--game-type") {
            if (!needValue()) return false;
            if (value.empty()) return bad("a game type");
            out.gameType = value;
        } else {
            // Quotes argv[i] rather than flag, which has already lost its "=value" part.
            error = "unknown flag " + std::string(argv[i]);
            return false;
        }
    }
    // Combinations are checked only after the loop because flags may come in any order. A level of
    // 0 can only mean that --level was absent, since ParseInt accepts 1 and up.
    if (out.designer && out.level == 0) {
        error = "--designer needs --level N";
        return false;
    }
    if (!out.replay.empty() &&
        (out.level > 0 || out.autoplay || out.campaign || !out.record.empty())) {
        error =
            "--replay plays the level of the replay; it takes no --level, --autoplay, "
            "--campaign or --record";
        return false;
    }
    // Either form of --editor counts here: "new" sets editorNew, a number sets editorLevel.
    if ((out.editorNew || out.editorLevel > 0) && (out.level > 0 || out.autoplay)) {
        error = "--editor opens the editor; it takes no --level or --autoplay";
        return false;
    }
    return true;
}

// Kept by hand beside Parse: a flag, range or default changed there must be changed in this text
// too. It ends in a newline, so callers can print it straight after an error line.
std::string Options::Usage() {
    return "usage: corvanta [flags]\n"
           "  --headless          run without a window (off-screen, 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   save the last frame as PNG\n"
           "  --dump-ui FILE      write every shown canvas element (path, kind, rect\n"
           "                      [x, y, w, h] in pixels from the top-left, text,\n"
           "                      interactable) as JSON after the last frame or at exit\n"
           "  --size WxH          window or off-screen size (default 1280x720)\n"
           "  --fullscreen        desktop fullscreen\n"
           "  --touch             read the pointer as touches\n"
           "  --seed S            random seed (default: from the clock)\n"
           "  --font FILE         font file (default: DejaVu Sans)\n"
           "  --save-dir DIR      folder for saves, log and screenshots\n"
           "  --data-dir DIR      level files (default: installed, else the source tree)\n"
           "  --assets-dir DIR    sprites and audio (default: installed, else the source tree)\n"
           "  --level N           level to play\n"
           "  --difficulty D      difficulty of the level\n"
           "  --game-type T       game type of the level\n"
           "  --autoplay          play the level without a player\n"
           "  --campaign          with --headless: play levels in order on one profile\n"
           "  --from A --to B     the campaign's first and last level (default 1 and 100)\n"
           "  --designer          with --level: the level waits; F5 saves a snapshot, F9\n"
           "                      restores it, Enter starts\n"
           "  --editor N|new      edit level N's file, or a new level\n"
           "  --record FILE       write the game as a replay (in a window: each level played;\n"
           "                      the save folder's replays/ keeps the last 20 in any case)\n"
           "  --replay FILE       watch a replay in a window (Space pause, Right step, 1/2/3\n"
           "                      speed, Escape leave); with --headless: check it\n"
           "  --help              this text\n";
}

// Handles data before assets and stops at the first folder that cannot be found, so dataDir may
// already be filled when this returns false for assets.
bool Options::ResolveFolders(const std::string& baseDir, std::string& error) {
    // The tuples hold pointers to the members because the list stores copies: writing through dir
    // reaches the Options object itself.
    for (auto [dir, name, flag] : {std::tuple{&dataDir, "data", "--data-dir"},
                                   std::tuple{&assetsDir, "assets", "--assets-dir"}}) {
        // A folder given by flag is kept as it stands, without a check that it exists.
        if (!dir->empty()) continue;
        GameFolders::Found found = GameFolders::Find(baseDir, name);
        if (found.path.empty()) {
            // Names the flag that would settle it, for instance "cannot find the game's data
            // folder (looked in ...); give --data-dir".
            error = std::string("cannot find the game's ") + name + " folder (looked in " +
                    found.looked + "); give " + flag;
            return false;
        }
        *dir = found.path;
    }
    return true;
}
