// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's thread: takes the newest word, synthesizes it and plays it,
// dropping it as soon as a key cuts it off.
#include "platform/speech/speech_worker.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

class SpeechWorker final : public Speaker {
 public:
  // The thread is the last member, so everything it uses is made before it starts.
  SpeechWorker(std::function<VoiceStart()> start, std::promise<std::string>& started)
      : thread_([this, start = std::move(start), &started] {
          VoiceStart begun = start();
          voice_ = std::move(begun.voice);
          const bool ready = voice_ != nullptr;
          started.set_value(std::move(begun.note));
          if (!ready) return;
          // Off the keyboard's way, and done before the end of the run, which waits for this thread.
          voice_->Connect();
          Run();
        }) {}

  ~SpeechWorker() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      cut_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Say(const std::string& utf8) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = utf8;
      cut_ = true;
    }
    wake_.notify_one();
  }

  void Cut() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.reset();
      cut_ = true;
    }
    wake_.notify_one();
  }

  bool Ready() const { return voice_ != nullptr; }

 private:
  void Run() {
    bool playing = false;
    while (true) {
      std::string text;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || pending_ || (cut_ && playing_); });
        if (playing) {
          // Woken while the last word may still sound: a key or a new word cuts it off.
          voice_->Silence();
          playing = false;
        }
        playing_ = false;
        if (stopping_) break;
        if (!pending_) {
          cut_ = false;
          continue;
        }
        text = std::move(*pending_);
        pending_.reset();
        cut_ = false;
      }
      const std::vector<int16_t> samples = voice_->Synthesize(text, cut_);
      if (cut_ || samples.empty()) continue;
      voice_->Play(samples, cut_);
      playing = true;
      std::lock_guard<std::mutex> lock(mutex_);
      playing_ = true;
    }
    voice_.reset();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::string> pending_;
  std::atomic<bool> cut_{false};
  bool stopping_ = false;
  bool playing_ = false;
  std::unique_ptr<Voice> voice_;
  std::thread thread_;
};

}  // namespace

SpeakerStart StartSpeechWorker(std::function<VoiceStart()> start) {
  std::promise<std::string> started;
  std::future<std::string> note = started.get_future();
  auto worker = std::make_unique<SpeechWorker>(std::move(start), started);
  std::string why = note.get();
  if (!worker->Ready()) return {nullptr, std::move(why)};
  return {std::move(worker), std::move(why)};
}

}  // namespace platform
