// The audio group: every sound effect, the two end-of-level jingles and all
// music. The music tracks are rendered and encoded on worker threads as soon
// as the first of them is asked for, since they are most of the build's time.
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "asset_job.h"
#include "audio_effect.h"
#include "audio_mp3.h"
#include "audio_pcm.h"
#include "audio_sequencer.h"
#include "audio_sources.h"

namespace assetgen {

namespace audio {

namespace {

// ok tells a failed load from a rendered score; callers must test it before using the buffer.
std::vector<float> RenderSource(const AudioSource& src, bool& ok) {
    Score score;
    ok = LoadScore(src.source, score);
    return ok ? RenderScore(score) : std::vector<float>{};
}

// Renders and encodes every MP3 of the table on a few threads.
class MusicWorkers {
public:
    ~MusicWorkers() {
        // A worker ends once next_ passes the last track, so this also waits for tracks nobody
        // took. If Start never ran there is nothing to join.
        for (std::thread& t : threads_) t.join();
    }

    // Blocks until the track for `name` is encoded; false if it failed.
    bool Take(const std::string& name, std::vector<unsigned char>& mp3) {
        std::unique_lock lock(mutex_);
        // The first call starts the threads while holding the mutex; they block in Work until the
        // table is filled, and tracks_ does not change size after that.
        if (threads_.empty()) Start();
        size_t i = 0;
        while (i < tracks_.size() && tracks_[i].name != name) ++i;
        if (i == tracks_.size()) return false;
        // Waiting releases the mutex, which the workers need to store their results.
        done_.wait(lock, [&] { return tracks_[i].finished; });
        // The bytes are moved out, so a track can be taken once.
        mp3 = std::move(tracks_[i].mp3);
        return tracks_[i].ok;
    }

private:
    struct Track {
        explicit Track(const AudioSource* s) : source(s), name(s->name) {}
        const AudioSource* source;
        std::string name;
        bool finished = false, ok = false;
        std::vector<unsigned char> mp3;
    };

    void Start() {
        for (const AudioSource& s : AudioSources())
            if (s.kind == AudioSource::MusicMp3) tracks_.emplace_back(&s);
        unsigned n = std::thread::hardware_concurrency();
        // hardware_concurrency gives 0 when it cannot tell, which becomes 2 threads; 16 cores
        // become 4.
        n = n == 0 ? 2 : std::min(n, 4u);
        for (unsigned k = 0; k < n; ++k) threads_.emplace_back([this] { Work(); });
    }

    void Work() {
        for (;;) {
            size_t i;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= tracks_.size()) return;
                // Claiming the index under the lock hands a track to one worker; rendering then
                // runs unlocked so the workers do not hold each other up.
                i = next_++;
            }
            bool ok = false;
            std::vector<float> samples = RenderSource(*tracks_[i].source, ok);
            std::vector<unsigned char> mp3;
            if (ok) {
                std::string error;
                std::vector<int16_t> pcm = ToPcm16(samples);
                // Frees the float samples before encoding, to keep memory down with several tracks
                // in work.
                samples = {};
                ok = EncodeMp3(pcm, mp3, error);
                if (!ok) std::fprintf(stderr, "assetgen: %s: %s\n", tracks_[i].name.c_str(), error.c_str());
            }
            std::lock_guard lock(mutex_);
            tracks_[i].ok = ok;
            tracks_[i].mp3 = std::move(mp3);
            // Set on failure too, or Take would wait for ever.
            tracks_[i].finished = true;
            // Several Take calls may wait for different tracks, so all are woken.
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Track> tracks_;
    // Index of the next unclaimed track, guarded by mutex_.
    size_t next_ = 0;
    std::vector<std::thread> threads_;
};

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open also shows here, as the stream stays failed.
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace
}  // namespace audio

AssetGroup Audio() {
    using namespace audio;
    AssetGroup group{"audio", {}};
    // Shared by the music jobs: the last of them to go joins the threads. No thread starts until a
    // job calls Take.
    auto workers = std::make_shared<MusicWorkers>();
    for (const AudioSource& src : AudioSources()) {
        AssetJob job;
        job.name = src.name;
        switch (src.kind) {
            case AudioSource::EffectWav:
                // The jobs hold a reference to the table entry, so the table must outlive them.
                job.make = [&src](const std::string& out) { return MakeEffectFile(src.source, out); };
                break;
            case AudioSource::JingleWav:
                job.make = [&src](const std::string& out) {
                    bool ok = false;
                    std::vector<float> samples = RenderSource(src, ok);
                    return ok && WriteWav(out, ToPcm16(samples), 2);
                };
                break;
            case AudioSource::MusicMp3:
                job.make = [&src, workers](const std::string& out) {
                    std::vector<unsigned char> mp3;
                    return workers->Take(src.name, mp3) && WriteBytes(out, mp3);
                };
                break;
        }
        group.jobs.push_back(std::move(job));
    }
    return group;
}

}  // namespace assetgen
