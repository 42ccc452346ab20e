// Bytes on the wire for the real screens: the program runs from its sign-in
// through the main menu, the lesson status, the review, drill questions and
// verdicts, on a console that paints each screen with the terminal layer's
// painter (xterm-256color as terminfo describes it) into a counting sink. Each
// screen change is reported with its bytes, the bytes of repainting the same
// screen from scratch, and their ratio; keys with what they cost.
//
// The tour knows the program only by RunProgram, the keys it sends and the
// texts it reads back to tell the screens apart (Driver below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bench/bench_files.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/terminal_output.h"
#include "platform/terminal_terminfo.h"
#include "storage/word_record.h"

namespace {

constexpr int kWords = 40;

struct Figure {
  std::string change;  // "main menu -> lesson status", or a key on a screen
  size_t bytes = 0;
  size_t repaint = 0;
};

struct TourEnd {};

// Paints what the program shows as the terminal backend does before each key
// read, and takes the keys from the driver.
class TourConsole final : public platform::ConsoleBackend {
 public:
  explicit TourConsole(const platform::TerminalCaps& caps) : caps_(caps), painter_(caps) {}

  std::vector<Figure> figures;

  // The next key and what to call the change it makes; nothing ends the tour.
  struct Key {
    platform::KeyPair pair;
    std::string label;  // empty: named by the screens before and after
  };
  std::function<std::optional<Key>(const std::string& screen)> driver;
  std::function<std::string()> screenName;

  platform::KeyPair ReadKey(const platform::VideoMemory& screen) override {
    Paint(screen);
    const std::string name = screenName();
    ScreenPainter fresh(caps_);
    std::string repaint;
    fresh.Paint(screen, repaint);
    figures.push_back({label_.empty() ? previous_ + " -> " + name : label_, bytes_, repaint.size()});
    bytes_ = 0;
    previous_ = name;
    const std::optional<Key> key = driver(name);
    if (!key) throw TourEnd{};
    label_ = key->label;
    return key->pair;
  }
  void Bell() override {}
  void Delay(int, const platform::VideoMemory& screen) override { Paint(screen); }
  void Flush(const platform::VideoMemory& screen) override { Paint(screen); }
  [[noreturn]] void Exit(int, bool, const platform::VideoMemory&) override { throw TourEnd{}; }

 private:
  using ScreenPainter = platform::ScreenPainter;
  void Paint(const platform::VideoMemory& screen) {
    out_.clear();
    painter_.Paint(screen, out_);
    bytes_ += out_.size();
    benchmark::DoNotOptimize(out_.data());
  }

  platform::TerminalCaps caps_;
  ScreenPainter painter_;
  std::string out_;
  size_t bytes_ = 0;
  std::string previous_ = "start";
  std::string label_ = "first screen (sign-in)";
};

// ---- Driver: the only part that knows the program's screens and keys. ----

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenName() {
  using platform::RowText;
  if (RowText(16, 1, 15) == "Enter your name") return "sign-in";
  if (RowText(1).find("BUILD INDIVIDUAL LESSON FILE") != std::string::npos) return "new-user question";
  if (RowText(1, 32, 9) == "MAIN MENU") return "main menu";
  if (RowText(1, 9, 13) == "LESSON STATUS") return "lesson status";
  if (RowText(1).find("REVIEW") != std::string::npos) return "review";
  if (RowText(23, 1, 16) == "Move with ARROWs") return "drill question";
  if (RowText(23, 1, 24) == " Hit any key to continue") return "verdict";
  return "other";
}

platform::KeyPair Plain(char c) { return {static_cast<uint8_t>(c), 0}; }

// Keys of the tour: a name typed to the field's last place, corrected, the
// lesson started, the review left, and a few questions answered.
class Tour {
 public:
  explicit Tour(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {}

  std::optional<TourConsole::Key> Next(const std::string& screen) {
    if (queued_.empty()) Plan(screen);
    if (queued_.empty()) return std::nullopt;
    TourConsole::Key key = queued_.front();
    queued_.pop_front();
    return key;
  }

 private:
  void Push(platform::KeyPair pair, std::string label = {}) { queued_.push_back({pair, std::move(label)}); }
  void Type(std::string_view text, const std::string& label) {
    for (char c : text) Push(Plain(c), label);
  }

  void Plan(const std::string& screen) {
    if (screen == "sign-in" && !signedIn_) {
      signedIn_ = true;
      Type("benchm", "sign-in: typed character");
      Push(Plain('e'), "sign-in: character into the field's last place");
      Push(Plain(0x08), "sign-in: BACKSPACE");
      Push({0, platform::scan::kLeft}, "sign-in: LEFT");
      Push({0, platform::scan::kRight}, "sign-in: RIGHT");
      Push(Plain('e'), "sign-in: character into the field's last place");
      Push(Plain(0x0D));
    } else if (screen == "new-user question") {
      Push(Plain(0x0D));
    } else if (screen == "main menu" && !lessonStarted_) {
      lessonStarted_ = true;
      Push(Plain('A'), "main menu: typed option");
      Push(Plain(0x0D));
    } else if (screen == "lesson status" && questions_ == 0) {
      Push(Plain('1'), "lesson status: typed choice");
      Push(Plain(0x0D));
    } else if (screen == "review") {
      Push(Plain('*'));
    } else if (screen == "drill question" && questions_ < 3) {
      ++questions_;
      std::string asked = Trimmed(platform::RowText(5, 1, 20));
      Type(answers_[asked], "drill question: typed character");
      Push(Plain(0x0D));
    } else if (screen == "verdict" && questions_ < 3) {
      Push(Plain(' '));
    }
  }

  std::map<std::string, std::string> answers_;
  std::deque<TourConsole::Key> queued_;
  bool signedIn_ = false, lessonStarted_ = false;
  int questions_ = 0;
};

// A scratch folder with a vocabulary; the learner is new on the first tour.
class TourFolder {
 public:
  TourFolder() {
    bench::WriteWordFile(kWords, [this](int w) {
      const std::string n = std::to_string(w);
      answers["f" + n] = "english " + n;
      return storage::WordRecord{"f" + n, "noun", "english " + n, "clue " + n, "first line", "second line", ""};
    });
  }
  std::map<std::string, std::string> answers;

 private:
  bench::ScratchFolder folder_;
};

std::vector<Figure> RunTour(const platform::TerminalCaps& caps, const std::map<std::string, std::string>& answers) {
  TourConsole console(caps);
  Tour tour(answers);
  console.driver = [&tour](const std::string& screen) { return tour.Next(screen); };
  console.screenName = ScreenName;
  platform::InstallBackend(console);
  platform::SetTextAttr(0x07);
  try {
    app::RunProgram(std::span<const std::string>{});
  } catch (const TourEnd&) {
  }
  return console.figures;
}

// ---- Reporting ----

const platform::TerminalCaps* XtermCaps() {
  static const std::optional<platform::TerminalCaps> caps = platform::DescribeTerminalType("xterm-256color", true);
  return caps ? &*caps : nullptr;
}

// The figures of one change (several like it: the most bytes of them).
void BM_ScreenChange(benchmark::State& state, const char* change) {
  const platform::TerminalCaps* caps = XtermCaps();
  if (!caps) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  TourFolder folder;
  RunTour(*caps, folder.answers);  // the learner's lesson file now exists
  std::vector<Figure> figures;
  for (auto _ : state) figures = RunTour(*caps, folder.answers);
  size_t bytes = 0, repaint = 0, count = 0;
  for (const Figure& f : figures) {
    if (f.change != change) continue;
    ++count;
    if (f.bytes >= bytes) {
      bytes = f.bytes;
      repaint = f.repaint;
    }
  }
  if (count == 0) {
    state.SkipWithError("the tour did not reach this change");
    return;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["repaint"] = static_cast<double>(repaint);
  state.counters["ratio"] = repaint > 0 ? static_cast<double>(bytes) / static_cast<double>(repaint) : 0;
  state.counters["times"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(BM_ScreenChange, first_screen, "first screen (sign-in)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, typed_character, "sign-in: typed character")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, field_last_place, "sign-in: character into the field's last place")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, backspace, "sign-in: BACKSPACE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, left, "sign-in: LEFT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, right, "sign-in: RIGHT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, signin_to_menu, "sign-in -> main menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, menu_to_status, "main menu -> lesson status")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, status_to_review, "lesson status -> review")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, review_to_question, "review -> drill question")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, answer_typed, "drill question: typed character")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, question_to_verdict, "drill question -> verdict")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenChange, verdict_to_question, "verdict -> drill question")->Unit(benchmark::kMillisecond);

}  // namespace
