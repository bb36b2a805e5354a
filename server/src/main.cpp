// quorvel-server: the development game server on 127.0.0.1.
//   quorvel-server [--port N] [--db FILE|postgres://...] [--data-dir DIR] [--platform FILE]
//                  [--keep-alive S] [--session-days D] [--themes DIR] [--portraits DIR]
//                  [--wheel-levels FILE|none] [--clock-offset S]
// Prints "listening on http://127.0.0.1:PORT/" once it accepts connections (--port 0 picks a
// free port), and stops cleanly on SIGINT or SIGTERM.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "database.h"
#include "game_server.h"
#include "portrait_store.h"
#include "theme_store.h"

namespace {

// A signal handler gets no argument of ours, so it finds the server through this pointer. It is
// set only while main has a bound server to stop.
qvs::GameServer* g_server = nullptr;

void OnSignal(int) {
  if (g_server) g_server->Stop();
}

// Prints the reason and the options to stderr and returns exit code 2, so that a caller can end
// main with its result. Failures after the options were read exit with 3 instead.
int Usage(const std::string& why) {
  std::cerr << "quorvel-server: " << why << "\n"
            << "usage: quorvel-server [--port N] [--db FILE] [--data-dir DIR] [--platform FILE]"
               " [--keep-alive S] [--session-days D] [--themes DIR] [--portraits DIR]\n"
               "                     [--wheel-levels FILE|none] [--clock-offset S]\n"
            << "  --port N         0..65535, default 8080 (0: any free port)\n"
            << "  --db FILE|URL    SQLite file, default <data-dir>/server.sqlite, or a\n"
               "                   postgres://user@host/db URL of a PostgreSQL database\n"
            << "  --data-dir DIR   default $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel\n"
            << "  --platform FILE  desktop platform settings (codec, Facebook identity)\n"
            << "  --keep-alive S   0..3600 seconds an answered connection stays open, default "
            << qvs::ServerSettings::kDefaultKeepAliveSeconds << "\n"
            << "  --session-days D 1..3650 days a session lasts unused, default "
            << qvs::ServerSettings::kDefaultSessionDays << "\n"
            << "  --wheel-levels FILE  the wheel game's newer phrase lists, default the packaged\n"
               "                   server/wheel/wheel_levels.json; none: no newer lists\n"
            << "  --clock-offset S seconds added to the server's clock (simulates time passing,\n"
               "                   a week is 604800), default 0\n"
            << "  --themes DIR     wallpaper themes to list and serve (themes.json and pictures),\n"
            << "                   default the packaged ones; none: only the database's\n"
            << "  --portraits DIR  opponents' pictures (1.png, 2.png ...), default the packaged\n"
            << "                   ones; none: opponents without a picture of their own get none\n";
  return 2;
}

// A variable that is set but empty counts as unset, since it would otherwise lead to a path at the
// file system's root. With neither variable the data goes to the current directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/quorvel";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/quorvel";
  }
  return ".";
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  int keep_alive = qvs::ServerSettings::kDefaultKeepAliveSeconds;
  int64_t session_days = qvs::ServerSettings::kDefaultSessionDays;
  int64_t clock_offset = 0;
  std::string db_path, data_dir, platform, themes_dir = QUORVEL_SERVER_THEMES_DIR;
  std::string wheel_file = QUORVEL_SERVER_WHEEL_FILE;
  std::string portraits_dir = QUORVEL_SERVER_PORTRAITS_DIR;
  // Apart from --help, each option takes the next argument as its value, whatever it looks like,
  // so a pass consumes two arguments. An option given twice keeps the last value.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Tested before the check for a missing value, because --help has none and may come last. Its
    // exit code is 0, not the 2 that Usage returns.
    if (arg == "--help") {
      Usage("the game server for development and tests");
      return 0;
    }
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--port") {
      try {
        size_t used = 0;
        port = std::stoi(value, &used);
        // stoi stops at the first character that is no digit, so "8080x" would pass as 8080; it
        // used 4 of 5 characters, which is caught here. The throw joins the errors of stoi itself
        // (no number, or too large for an int), so one message covers them all.
        if (used != value.size() || port < 0 || port > 65535) throw std::out_of_range(value);
      } catch (...) {
        return Usage("--port must be 0..65535");
      }
    } else if (arg == "--keep-alive") {
      try {
        size_t used = 0;
        keep_alive = std::stoi(value, &used);
        if (used != value.size() || keep_alive < 0 || keep_alive > 3600) {
          throw std::out_of_range(value);
        }
      } catch (...) {
        return Usage("--keep-alive must be 0..3600");
      }
    } else if (arg == "--session-days") {
      try {
        size_t used = 0;
        session_days = std::stoll(value, &used);
        if (used != value.size() || session_days < 1 || session_days > 3650) {
          throw std::out_of_range(value);
        }
      } catch (...) {
        return Usage("--session-days must be 1..3650");
      }
    } else if (arg == "--clock-offset") {
      try {
        size_t used = 0;
        clock_offset = std::stoll(value, &used);
        // No range is set, so a negative offset is accepted and turns the clock back.
        if (used != value.size()) throw std::out_of_range(value);
      } catch (...) {
        return Usage("--clock-offset must be a whole number of seconds");
      }
    } else if (arg == "--db") {
      db_path = value;
    } else if (arg == "--data-dir") {
      data_dir = value;
    } else if (arg == "--platform") {
      platform = value;
    } else if (arg == "--themes") {
      themes_dir = value;
    } else if (arg == "--wheel-levels") {
      wheel_file = value;
    } else if (arg == "--portraits") {
      portraits_dir = value;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  // The defaults are filled in after all options are read, so --data-dir moves the default
  // database file wherever it stands on the command line.
  if (data_dir.empty()) data_dir = DefaultDataDir();
  if (db_path.empty()) db_path = data_dir + "/server.sqlite";
  // The packaged settings are used only when the option was not given and the file exists. The
  // word none, tested below, turns platform settings off altogether.
  if (platform.empty()) {
    std::string packaged = std::string(QUORVEL_ASSETS_DIR) + "/platform/desktop.json";
    if (std::filesystem::exists(packaged)) platform = packaged;
  }

  qvs::ServerSettings settings;
  if (!platform.empty() && platform != "none") {
    std::string error;
    auto read = qvs::ServerSettings::FromPlatformFile(platform, &error);
    if (!read) {
      std::cerr << "quorvel-server: platform settings " << platform << " not used: " << error
                << "\n";
    } else {
      // This replaces the whole settings object, so it has to come before the themes, wheel
      // levels, portraits and times are filled in; after them it would wipe them out.
      settings = std::move(*read);
    }
  }
  // Themes, wheel levels and portraits are optional: if one fails to load, the reason goes to
  // stderr and the server starts without it.
  if (themes_dir != "none") {
    std::string error;
    if (auto themes = qvs::ThemeStore::Load(themes_dir, &error)) {
      settings.themes = std::make_shared<const qvs::ThemeStore>(std::move(*themes));
    } else {
      std::cerr << "quorvel-server: themes not served: " << error << "\n";
    }
  }
  if (wheel_file != "none") {
    std::string error;
    if (auto wheel = qvs::ServerSettings::WheelLevelsFromFile(wheel_file, &error)) {
      settings.wheel_levels =
          std::make_shared<const qvs::ServerSettings::WheelLevels>(std::move(*wheel));
    } else {
      std::cerr << "quorvel-server: wheel levels not served: " << error << "\n";
    }
  }
  if (portraits_dir != "none") {
    std::string error;
    if (auto portraits = qvs::PortraitStore::Load(portraits_dir, &error)) {
      settings.portraits = std::make_shared<const qvs::PortraitStore>(std::move(*portraits));
    } else {
      std::cerr << "quorvel-server: portraits not served: " << error << "\n";
    }
  }
  // The command line's value, or its default, wins over whatever the platform settings brought for
  // these two.
  settings.keep_alive_seconds = keep_alive;
  // The product is computed in 64 bits; the longest session, 3650 days, is 315360000 seconds.
  settings.session_lifetime_seconds = session_days * 24 * 3600;
  if (!settings.facebook)
    std::cerr << "quorvel-server: no Facebook identity; Facebook logins are refused\n";

  try {
    std::error_code ec;
    // A PostgreSQL URL is not a path, so no directory is made from it. For a file the missing
    // parents are created, and a bare file name has no parent to create. The error_code overload
    // reports a failure without throwing.
    if (!qvs::Database::IsPostgresUrl(db_path)) {
      std::filesystem::path parent = std::filesystem::path(db_path).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    // Declared before the server, which is given a reference to it, so that it is destroyed after
    // the server.
    qvs::Database db(db_path);
    // The offset is captured by value and added at each reading, so the simulated clock runs at
    // normal speed: with 604800 it stays exactly one week ahead.
    qvs::GameServer server(db, std::move(settings), [clock_offset] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count() +
             clock_offset;
    });
    // With port 0 the system picks the port, so the line printed below uses the returned number,
    // not the requested one.
    int bound = server.Bind(port);
    if (bound < 0) {
      std::cerr << "quorvel-server: cannot listen on 127.0.0.1:" << port << "\n";
      return 3;
    }
    // The pointer is set before the handlers are installed, so a signal that arrives at once finds
    // the server. The handlers in turn come before the printed line, so a script that waits for it
    // may send a signal right away.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // endl also flushes, which matters when the output is a pipe and the reader waits for this
    // line.
    std::cout << "listening on http://127.0.0.1:" << bound << "/" << std::endl;
    bool ok = server.Run();
    // The handlers stay installed after the run, so the pointer is cleared before the server is
    // destroyed; a late signal then does nothing.
    g_server = nullptr;
    return ok ? 0 : 3;
  } catch (const qvs::DatabaseError& e) {
    std::cerr << "quorvel-server: " << e.what() << "\n";
    return 3;
  }
}
