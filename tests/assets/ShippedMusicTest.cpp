// The committed music against what the playlist promises: every track runs one to two
// minutes, loops without a click (its last sample leads into its first as smoothly as any two
// neighbours inside it), and the length the stream reports is the length that decodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Audio.h"
#include "platform/Engine.h"

namespace {

const std::string kAudio = std::string(CORVANTA_SOURCE_DIR) + "/assets/audio/";

class ShippedMusicTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Engine::Init(HeadlessConfig())); }
    void TearDown() override { StopEngine(); }
};

TEST_F(ShippedMusicTest, EveryTrackLastsOneToTwoMinutesAndLoopsWithoutAClick) {
    for (int i = 1; i <= 6; ++i) {
        const std::string file = kAudio + "music_" + std::to_string(i) + ".ogg";
        SCOPED_TRACE(file);
        std::vector<int16_t> s;
        int channels = 0, rate = 0;
        ASSERT_TRUE(Audio::ReadSamples(file, s, channels, rate));
        ASSERT_GT(channels, 0);
        const size_t frames = s.size() / static_cast<size_t>(channels);
        const double seconds = static_cast<double>(frames) / rate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);

        auto streamed = AudioClip::LoadStream(file);
        ASSERT_NE(streamed, nullptr);
        EXPECT_NEAR(streamed->length, seconds, 0.05);

        for (int c = 0; c < channels; ++c) {
            auto at = [&](size_t f) { return static_cast<int>(s[f * channels + c]); };
            // Steps between neighbouring samples over the whole track: the seam must be no
            // larger than the 99th percentile of them.
            std::vector<int> steps;
            for (size_t f = 0; f + 1 < frames; f += 5) steps.push_back(std::abs(at(f + 1) - at(f)));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            const int seam = std::abs(at(0) - at(frames - 1));
            EXPECT_LE(seam, p99) << "channel " << c;
            // and there is music in it, not near-silence that any seam would pass
            EXPECT_GT(p99, 100) << "channel " << c << ": the track is all but silent";
        }
    }
}

}  // namespace
