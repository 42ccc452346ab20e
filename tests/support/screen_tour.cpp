// SPDX-License-Identifier: GPL-3.0-or-later
// The screen tour: a console that records what the trainer shows and a driver
// that knows the screens only by the texts it reads back.
#include "tests/support/screen_tour.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/startup.h"
#include "platform/keys/keys.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

namespace screen_tour {
namespace {

constexpr int kWords = 40;
constexpr int kQuestions = 3;

struct TourEnd {};

struct Key {
  platform::KeyPair pair;
  std::string label;  // empty: the change is named by the screens before and after
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The screen's name: its title row, or what tells the untitled ones apart.
std::string ScreenName() {
  using platform::RowText;
  if (RowText(16, 1, 15) == "Enter your name") return "sign-in";
  if (RowText(1).find("BUILD INDIVIDUAL LESSON FILE") != std::string::npos) return "new-user question";
  if (RowText(1, 9, 13) == "LESSON STATUS") return "lesson status";
  if (RowText(1).find("REVIEW") != std::string::npos) return "review";
  if (RowText(23, 1, 16) == "Move with ARROWs") return "drill question";
  if (RowText(23, 1, 24) == " Hit any key to continue") return "verdict";
  const std::string title = Trimmed(RowText(1));
  if (title == "MAIN MENU") return "main menu";
  if (title == "COLOR CHANGE SCREEN") return "colour grid";
  if (title.starts_with("DISPLAY ALL WORDS")) return "word listing";
  return title.empty() ? "untitled" : title;
}

platform::KeyPair Plain(char c) { return {static_cast<uint8_t>(c), 0}; }
platform::KeyPair Extended(uint8_t scan) { return {0, scan}; }

// The keys of the tour, planned screen by screen: a name typed to the field's
// last place and corrected, the listing paged, the option screens opened and
// left, the colour grid walked, then a lesson with a few questions answered.
class Driver {
 public:
  explicit Driver(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {}

  std::optional<Key> Next(const std::string& screen) {
    if (queued_.empty()) Plan(screen);
    if (queued_.empty()) return std::nullopt;
    Key key = queued_.front();
    queued_.pop_front();
    return key;
  }

 private:
  void Push(platform::KeyPair pair, std::string label = {}) { queued_.push_back({pair, std::move(label)}); }
  void Type(std::string_view text, const std::string& label) {
    for (char c : text) Push(Plain(c), label);
  }

  void Plan(const std::string& screen) {
    namespace scan = platform::scan;
    if (screen == "sign-in" && !signedIn_) {
      signedIn_ = true;
      Type("benchm", "sign-in: typed character");
      Push(Plain('e'), "sign-in: character into the field's last place");
      Push(Plain(0x08), "sign-in: BACKSPACE");
      Push(Extended(scan::kLeft), "sign-in: LEFT");
      Push(Extended(scan::kRight), "sign-in: RIGHT");
      Push(Plain('e'), "sign-in: character into the field's last place");
      Push(Plain(0x0D));
    } else if (screen == "new-user question") {
      Push(Plain(0x0D));
    } else if (screen == "main menu") {
      PlanMainMenu();
    } else if (screen == "DISPLAY MENU") {
      if (listed_) {
        Push(Plain('*'));
        return;
      }
      listed_ = true;
      Push(Extended(scan::kShiftTab), "display menu: SHIFT-TAB");
      Type("P", "display menu: typed order");
      Type("A", "display menu: typed selection");
      Push(Plain(0x0D));
    } else if (screen == "word listing" && !paged_) {
      // A word to a screen, then four.
      paged_ = true;
      Push(Extended(scan::kPgDn), "word listing: PGDN");
      Push(Extended(scan::kPgDn), "word listing: PGDN");
      Push(Plain('#'), "word listing: # (four words a screen)");
      Push(Extended(scan::kPgDn), "word listing: PGDN, four words");
      Push(Plain('*'));
    } else if (screen == "colour grid") {
      Push(Extended(scan::kDown), "colour grid: DOWN");
      Push(Extended(scan::kDown), "colour grid: DOWN");
      Push(Extended(scan::kUp), "colour grid: UP");
      Push(Extended(scan::kRight), "colour grid: RIGHT");
      Push(Plain('*'));
    } else if (screen == "lesson status" && questions_ == 0) {
      Push(Plain('1'), "lesson status: typed choice");
      Push(Plain(0x0D));
    } else if (screen == "review") {
      Push(Plain('*'));
    } else if (screen == "drill question" && questions_ < kQuestions) {
      ++questions_;
      Type(answers_[Trimmed(platform::RowText(5, 1, 20))], "drill question: typed character");
      Push(Plain(0x0D));
    } else if (screen == "verdict" && questions_ < kQuestions) {
      Push(Plain(' '));
    } else if (screen != "lesson status" && screen != "drill question" && screen != "verdict") {
      // An option screen: looked at and left.
      Push(Plain('*'));
    }
  }

  // The menu's options one after the other, the lesson last.
  void PlanMainMenu() {
    static constexpr std::string_view kOptions = "B126A";
    if (option_ >= kOptions.size()) return;
    Type(kOptions.substr(option_++, 1), "main menu: typed option");
    Push(Plain(0x0D));
  }

  std::map<std::string, std::string> answers_;
  std::deque<Key> queued_;
  bool signedIn_ = false, listed_ = false, paged_ = false;
  size_t option_ = 0;
  int questions_ = 0;
};

// Records the screen of every update; at each key read it closes the change.
class RecordingConsole final : public platform::ConsoleBackend {
 public:
  explicit RecordingConsole(Driver& driver) : driver_(driver) {}

  std::vector<Change> changes;

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override {
    Record(screen);
    const std::string name = ScreenName();
    current_.name = label_.empty() ? previous_ + " -> " + name : label_;
    changes.push_back(std::move(current_));
    current_ = {};
    previous_ = name;
    const std::optional<Key> key = driver_.Next(name);
    if (!key) throw TourEnd{};
    label_ = key->label;
    return key->pair;
  }
  void Bell() override {}
  void Delay(int, const platform::VideoMemory& screen) override { Record(screen); }
  void Flush(const platform::VideoMemory& screen) override { Record(screen); }
  [[noreturn]] void Exit(int, bool, const platform::VideoMemory&) override { throw TourEnd{}; }

 private:
  // The real console shows the screen and marks it shown; so does the copy.
  void Record(const platform::VideoMemory& screen) { current_.updates.push_back(screen); }

  Driver& driver_;
  Change current_;
  std::string previous_ = "start";
  std::string label_ = "first screen (sign-in)";
};

std::vector<Change> RunOnce(const std::map<std::string, std::string>& answers) {
  Driver driver(answers);
  RecordingConsole console(driver);
  platform::InstallBackend(console);
  platform::SetTextAttr(0x07);
  try {
    app::RunProgram(std::span<const std::string>{});
  } catch (const TourEnd&) {
  }
  return std::move(console.changes);
}

}  // namespace

std::vector<Change> RecordTour() {
  storage_test::ScratchFolder folder;
  if (!folder.Enter("kelvaron-tour")) return {};
  std::map<std::string, std::string> answers;
  std::vector<storage::WordRecord> words;
  for (int w = 1; w <= kWords; ++w) {
    const std::string n = std::to_string(w);
    answers["f" + n] = "english " + n;
    words.push_back({"f" + n, "noun", "english " + n, "clue " + n, "first line", "second line", ""});
  }
  storage_test::WriteWordFile(storage::kWordFileName, {"Ostrel", static_cast<int16_t>(kWords), "tour"}, words);
  RunOnce(answers);  // the learner's lesson file now exists
  return RunOnce(answers);
}

}  // namespace screen_tour
