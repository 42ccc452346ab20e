// SPDX-License-Identifier: GPL-3.0-or-later
// kelvaron --speak in the terminal: the screens as without it; a language with
// no voice says so once on standard error at the end, and so does a machine
// without a sound server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "trainer_session.h"

namespace {

namespace fs = std::filesystem;

using e2e::ShellQuoted;

class SpokenWordsTerminal : public e2e::ScratchFolderTest {
 protected:
  SpokenWordsTerminal() : ScratchFolderTest("kelvaron_e2e_speak") {}

  void MakeVocabulary(const std::string& language) {
    const std::string command = ShellQuoted(e2e::BuildPath("kelvaron-vocab")) + " build " +
                                ShellQuoted(std::string(KELVARON_SOURCE_DIR) + "/data/ostrel.tsv") + " --dir " +
                                ShellQuoted(folder_.string()) + " --language " + language + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // The trainer with --speak, its standard error kept in err.txt; ESC at sign-in ends it.
  std::string BannerThenEscape(std::string& bannerRow) {
    e2e::ProgramOptions options;
    options.path = "/bin/sh";
    options.args = {"-c", "exec \"$0\" --speak 2>err.txt", e2e::BuildPath("kelvaron")};
    options.workingDir = folder_.string();
    options.env = {"PULSE_SERVER=unix:" + (folder_ / "no-sound-server").string()};
    e2e::PtySession app(options);
    EXPECT_TRUE(app.Started());
    EXPECT_TRUE(app.WaitForReady());
    bannerRow = app.Text(2);
    app.SendKeys("\x1b");
    EXPECT_EQ(app.WaitForExit(), 0);
    return e2e::ReadAll(folder_ / "err.txt");
  }
};

TEST_F(SpokenWordsTerminal, ALanguageWithoutAVoiceSaysSoOnceAtTheEnd) {
  MakeVocabulary("Ostrel");
  std::string banner;
  const std::string err = BannerThenEscape(banner);
  EXPECT_NE(banner.find("KELVARON 3 OSTREL LEARNING"), std::string::npos) << banner;
  EXPECT_EQ(err, "kelvaron: espeak-ng has no voice for Ostrel; the words were not spoken (--voice NAME picks one, "
                 "espeak-ng --voices lists them)\n");
}

// The review of a New Word lesson, with or without --speak: its rows, and what
// the run wrote on standard error. F2 on the review says the words again.
struct Review {
  std::vector<std::string> rows;
  std::string err;
};

TEST_F(SpokenWordsTerminal, NoSoundServerMeansSilenceAndTheScreensStayAsTheyAre) {
  MakeVocabulary("French");
  auto review = [this](const std::string& speak) {
    fs::remove(folder_ / "annal.kv3");
    fs::remove(folder_ / "annah.kv3");
    e2e::ProgramOptions options;
    options.path = "/bin/sh";
    options.args = {"-c", "exec \"$0\" " + speak + " anna 2>err.txt", e2e::BuildPath("kelvaron")};
    options.workingDir = folder_.string();
    options.env = {"PULSE_SERVER=unix:" + (folder_ / "no-sound-server").string()};
    e2e::PtySession app(options);
    Review seen;
    EXPECT_TRUE(app.Started());
    EXPECT_TRUE(app.WaitForReady());  // the new-user question, after the banner's pause
    e2e::Type(app, "\r");
    e2e::Type(app, "1\r");           // the first New Word lesson: its review comes first
    e2e::Press(app, "\x1bOQ");        // F2
    for (int row = 1; row <= 25; ++row) seen.rows.push_back(app.Text(row));
    app.SendKeys("\x1bq");            // quick quit
    EXPECT_EQ(app.WaitForExit(), 0);
    seen.err = e2e::ReadAll(folder_ / "err.txt");
    return seen;
  };
  const Review silent = review("");
  const Review spoken = review("--speak");
  EXPECT_NE(silent.rows[0].find("REVIEW"), std::string::npos) << silent.rows[0];
  EXPECT_EQ(spoken.rows, silent.rows);
  EXPECT_EQ(silent.err, "");
  EXPECT_EQ(spoken.err, "kelvaron: no sound server answered (PulseAudio, or PipeWire's PulseAudio service); the "
                        "words were not spoken\n");
}

}  // namespace
