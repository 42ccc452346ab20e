// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken words: espeak-ng's voices and sound, and the speaker's thread, which
// never keeps a key waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/speech/espeak_voice.h"
#include "platform/speech/speech.h"
#include "platform/speech/speech_worker.h"

namespace platform {
namespace {

double Loudness(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

TEST(EspeakVoice, AFrenchWordIsSoundAndEachWordItsOwn) {
  const auto maison = SynthesizeText("maison", "fr");
  if (!maison) GTEST_SKIP() << "espeak-ng has no French voice here (espeak-ng-data)";
  const auto chat = SynthesizeText("chat", "fr");
  ASSERT_TRUE(chat);
  EXPECT_GT(maison->size(), 2000u);
  EXPECT_GT(Loudness(*maison), 1000.0);  // far above silence
  EXPECT_GT(Loudness(*chat), 1000.0);
  EXPECT_NE(*maison, *chat);
}

TEST(EspeakVoice, TheVoiceFollowsTheLanguageName) {
  if (!SynthesizeText("a", "fr")) GTEST_SKIP() << "espeak-ng has no voices here";
  {
    VoiceStart french = StartEspeakVoice("French", "");
    EXPECT_TRUE(french.voice);
    EXPECT_EQ(french.note, "");
  }
  {
    VoiceStart ostrel = StartEspeakVoice("Ostrel", "");
    EXPECT_FALSE(ostrel.voice);
    EXPECT_NE(ostrel.note.find("no voice for Ostrel"), std::string::npos) << ostrel.note;
  }
  {
    VoiceStart named = StartEspeakVoice("Ostrel", "de");  // --voice overrides the language
    EXPECT_TRUE(named.voice);
  }
  {
    VoiceStart missing = StartEspeakVoice("French", "no-such-voice");
    EXPECT_FALSE(missing.voice);
    EXPECT_NE(missing.note.find("no voice named 'no-such-voice'"), std::string::npos) << missing.note;
  }
}

TEST(EspeakVoice, TheTrainersSpeakerStartsAndStopsWithoutASoundServer) {
  if (!SynthesizeText("a", "fr")) GTEST_SKIP() << "espeak-ng has no voices here";
  SpeakerStart start = StartSpeechWorker([] { return StartEspeakVoice("French", ""); });
  ASSERT_TRUE(start.speaker);
  start.speaker->Say("maison");
  start.speaker->Say("chat");
  start.speaker->Cut();
  start.speaker.reset();  // silent or not, it ends at once
}

// A voice that takes as long as it is let to synthesize, and records what it was asked.
struct SlowVoiceLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> started, played;
  int silenced = 0;
};

class SlowVoice final : public Voice {
 public:
  explicit SlowVoice(SlowVoiceLog& log) : log_(log) {}
  std::vector<int16_t> Synthesize(const std::string& utf8, const std::atomic<bool>& cut) override {
    {
      std::lock_guard<std::mutex> lock(log_.mutex);
      log_.started.push_back(utf8);
    }
    log_.changed.notify_all();
    // "slow" words take until a key cuts them off; others are quick.
    while (utf8.starts_with("slow") && !cut) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::vector<int16_t>(100, 1);
  }
  void Play(std::span<const int16_t>, const std::atomic<bool>&) override {
    {
      std::lock_guard<std::mutex> lock(log_.mutex);
      log_.played.push_back(log_.started.back());
    }
    log_.changed.notify_all();
  }
  void Silence() override {
    {
      std::lock_guard<std::mutex> lock(log_.mutex);
      ++log_.silenced;
    }
    log_.changed.notify_all();
  }

 private:
  SlowVoiceLog& log_;
};

template <class Done>
void WaitFor(SlowVoiceLog& log, Done done) {
  std::unique_lock<std::mutex> lock(log.mutex);
  log.changed.wait(lock, done);
}

TEST(SpeechWorker, SayAndCutNeverWaitForTheVoice) {
  SlowVoiceLog log;
  SpeakerStart start = StartSpeechWorker([&log] { return VoiceStart{std::make_unique<SlowVoice>(log), ""}; });
  ASSERT_TRUE(start.speaker);
  // The first word would never end by itself: Say returns at once all the same,
  // and the next word cuts it off.
  start.speaker->Say("slow one");
  WaitFor(log, [&] { return log.started.size() == 1; });
  start.speaker->Say("quick");
  WaitFor(log, [&] { return log.played.size() == 1; });
  EXPECT_EQ(log.played[0], "quick");
  start.speaker->Cut();  // a key while the word sounds silences it
  WaitFor(log, [&] { return log.silenced == 1; });
  start.speaker->Say("slow two");
  WaitFor(log, [&] { return log.started.size() == 3; });
  start.speaker.reset();  // ending the program stops a word in the middle
  EXPECT_EQ(log.played.size(), 1u);
}

TEST(SpeechWorker, NoVoiceGivesNoSpeakerAndItsNote) {
  SpeakerStart start = StartSpeechWorker([] { return VoiceStart{nullptr, "no voice"}; });
  EXPECT_FALSE(start.speaker);
  EXPECT_EQ(start.note, "no voice");
}

// The process-wide speaker and the F2 key.
struct RecordingSpeaker final : Speaker {
  std::vector<std::string>* said;
  int* cuts;
  RecordingSpeaker(std::vector<std::string>* s, int* c) : said(s), cuts(c) {}
  void Say(const std::string& utf8) override { said->push_back(utf8); }
  void Cut() override { ++*cuts; }
};

TEST(SpokenWord, F2SaysTheShownWordAgainAndOtherKeysCutIt) {
  std::vector<std::string> said;
  int cuts = 0;
  EXPECT_FALSE(TakeSpeechKey(keys::kF2));  // no speaker: F2 is a key like any other
  SetSpeaker(std::make_unique<RecordingSpeaker>(&said, &cuts));
  EXPECT_FALSE(TakeSpeechKey(keys::kF2));  // no word shown: F2 reaches the screen
  {
    const SpokenWord word("caf\x82   ");  // code page 437, padded as a field is
    EXPECT_EQ(said, std::vector<std::string>{"caf\xc3\xa9"});
    EXPECT_TRUE(TakeSpeechKey(keys::kF2));
    EXPECT_FALSE(TakeSpeechKey(keys::kEnter));
    {
      const SpokenWord redrawn("other", Saying::OnF2);
      EXPECT_EQ(said.size(), 2u);
      EXPECT_TRUE(TakeSpeechKey(keys::kF2));
      EXPECT_EQ(said.back(), "other");
    }
    EXPECT_TRUE(TakeSpeechKey(keys::kF2));
    EXPECT_EQ(said.back(), "caf\xc3\xa9");
  }
  EXPECT_FALSE(TakeSpeechKey(keys::kF2));
  EXPECT_EQ(cuts, 6);  // every key cuts off what was being said
  SetSpeechNote("a note");
  EXPECT_EQ(StopSpeech(), "a note");
  EXPECT_FALSE(SpeechOn());
  SetSpeechNote("");
}

}  // namespace
}  // namespace platform
