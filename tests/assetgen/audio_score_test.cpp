// The score reader and the sequencer on small scores.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_score.h"
#include "audio_sequencer.h"

namespace {

using namespace assetgen::audio;

const char* kBand =
    "instrument tone gain=0.5 reverb=0.4\n"
    "  layer wave=triangle attack=0.01 decay=0.2 sustain=0.7 release=0.8\n"
    "instrument tick\n"
    "  layer wave=sine freq=1000 length=0.02 attack=0.001 decay=0.02 sustain=0 release=0.01\n";

Score Parse(const std::string& text) {
    Score s;
    std::string error;
    EXPECT_TRUE(ParseScore(text, s, error)) << error;
    return s;
}

TEST(AudioScore, BadScoresAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        const char* inMessage;
    } cases[] = {
        {"song a\n", "unknown section 'a'"},
        {std::string(kBand) + "section a 2\n  play flute p\nsong a\n", "unknown instrument 'flute'"},
        {std::string(kBand) + "section a 2\n  play tone p\nsong a\n", "unknown pattern 'p'"},
        {std::string(kBand) + "pattern p 8\n  c4 - h4\n", "line 6: 'h4' is not a note"},
        {std::string(kBand) + "pattern p 16\n  snare: x..x\n", "unknown instrument 'snare'"},
        {std::string(kBand) + "pattern p 16\n  tick: x.y.\n", "drum steps"},
        {std::string(kBand) + "chords c 1\n  C Hm\n", "not a chord"},
        {std::string(kBand) + "chords c 1\n  C\nsection a 2\n  bass tone c gallop\nsong a\n", "unknown style"},
        {std::string(kBand) + "section a 0\n", "bar count"},
        {"tempo 1000\n", "tempo"},
        {"instrument x\nsong a\n", "has no layer"},
        {"include ../secret.txt\n", "same folder"},
        {"include other.txt\n", "cannot read the included file"},
        {"  play tone p\n", "outside a block"},
        {"section a 2\nsection a 2\n", "defined twice"},
        {std::string(kBand) + "pattern p 4\n  c4 d4 e4 f4 | g4\n", "5 steps, not whole bars of 4"},
        {std::string(kBand) + "pattern p 16\n  tick: x...x...x...x..\n", "not whole bars"},
        {std::string(kBand) + "chords c 2\n  C G Am\n", "3 steps"},
        {std::string(kBand) + "tempo 30\npattern p 4\n  c4 - - -\nsection a 256\n  play tone p\nsong a*4\n", "limit"},
        {std::string(kBand) + "pattern p 8\n  c4\nsection a 1\n  play tone p vol=-1\nsong a\n", "bad option"},
    };
    for (const Case& c : cases) {
        Score s;
        std::string error;
        EXPECT_FALSE(ParseScore(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << "\ngave: " << error;
    }
}

TEST(AudioScore, IncludesReadTheirNeighbour) {
    auto reader = [](const std::string& name, std::string& text) {
        if (name != "band.txt") return false;
        text = kBand;
        return true;
    };
    Score s;
    std::string error;
    ASSERT_TRUE(ParseScore("include band.txt\npattern p 4\n  c4 - - -\nsection a 1\n  play tone p\nsong a\n", s, error,
                           reader))
        << error;
    EXPECT_EQ(s.instruments.size(), 2u);
}

TEST(AudioSequencer, PatternsTiesRepeatsAndTranspose) {
    // Two bars of 4/4 at 120: a bar is 2 s, a step of 4 per bar is 0.5 s.
    Score s = Parse(std::string(kBand) +
                    "tempo 120\n"
                    "pattern p 4\n  c4 - . e4\n"
                    "pattern d 4\n  tick: x.X.\n"
                    "section a 2 transpose=2\n  play tone p\n  drums d\n"
                    "song a\n");
    std::vector<NoteEvent> e = ExpandScore(s);
    std::vector<NoteEvent> tone, tick;
    for (const NoteEvent& n : e) (n.instrument == 0 ? tone : tick).push_back(n);
    // The one-bar pattern fills both bars; the tie makes the first note two steps long.
    ASSERT_EQ(tone.size(), 4u);
    EXPECT_EQ(tone[0].midi, 62);
    EXPECT_NEAR(tone[0].time, 0.0, 1e-9);
    EXPECT_NEAR(tone[0].duration, 0.99, 1e-6);
    EXPECT_EQ(tone[1].midi, 66);
    EXPECT_NEAR(tone[1].time, 1.5, 1e-9);
    EXPECT_NEAR(tone[2].time, 2.0, 1e-9);
    ASSERT_EQ(tick.size(), 4u);
    EXPECT_EQ(tick[0].midi, -1);
    EXPECT_GT(tick[1].velocity, tick[0].velocity);  // X is accented
    EXPECT_NEAR(SongSeconds(s), 4.0, 1e-9);
}

TEST(AudioSequencer, ChordPartsFollowTheProgression) {
    Score s = Parse(std::string(kBand) +
                    "chords c 1\n  C G/B\n"
                    "section a 2\n  pad tone c\n  bass tick c walk\n"
                    "song a\n");
    std::vector<NoteEvent> e = ExpandScore(s);
    std::vector<int> padFirstBar, bass;
    for (const NoteEvent& n : e) {
        if (n.instrument == 0 && n.time < 1.0) padFirstBar.push_back(n.midi);
        if (n.instrument == 1) bass.push_back(n.midi);
    }
    std::sort(padFirstBar.begin(), padFirstBar.end());
    EXPECT_EQ(padFirstBar, (std::vector<int>{55, 60, 64}));  // C major, close around middle C
    // Walking bass, a note a beat: root, third, fifth, then a step towards
    // the next chord's bass (B under G/B, then back to C).
    ASSERT_EQ(bass.size(), 8u);
    EXPECT_EQ(bass[0], 36);
    EXPECT_EQ(bass[1], 40);
    EXPECT_EQ(bass[2], 43);
    EXPECT_EQ(bass[4], 35);  // the slash bass
    EXPECT_EQ(std::abs(bass[3] - 35), 1);
    EXPECT_NE(bass[3], bass[0]);
}

// A looping piece, played over and over, must sound exactly as if it ran
// on: its end flows into its start. Rendering two loops' worth as one loop
// gives that reference, so the single loop must match each half of it.
TEST(AudioSequencer, LoopJoinsWithoutASeam) {
    const std::string body = std::string(kBand) +
                             "tempo 120\nreverb room=0.8 wet=0.5\n"
                             "pattern p 4\n  c5 - e5 g5\n"
                             "section a 1\n  play tone p\n";
    Score one = Parse(body + "song a\n");
    Score two = Parse(body + "song a a\n");
    std::vector<float> a = RenderScore(one);
    std::vector<float> b = RenderScore(two);
    ASSERT_EQ(a.size(), static_cast<size_t>(2 * kSampleRate * 2));  // exactly one bar, stereo
    ASSERT_EQ(b.size(), 2 * a.size());
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, std::fabs(a[i] - b[i]));
        worst = std::max(worst, std::fabs(a[i] - b[i + a.size()]));
    }
    EXPECT_LT(worst, 1e-3f);
    // And the tail really is there: the start is not silent.
    EXPECT_GT(std::fabs(a[2]) + std::fabs(a[3]), 1e-4f);
}

TEST(AudioSequencer, PiecePlayedOnceEndsInSilence) {
    Score s = Parse(std::string(kBand) + "once\nfadeout 0.5\npattern p 4\n  c5 - - -\nsection a 1\n  play tone p\nsong a\n");
    std::vector<float> v = RenderScore(s);
    EXPECT_GE(v.size(), static_cast<size_t>(2 * kSampleRate * 2));  // the bar and its tail
    EXPECT_LT(std::fabs(v[v.size() - 1]), 1e-3f);
    EXPECT_LT(std::fabs(v[0]), 1e-3f);
}

}  // namespace
