/*
 * Gives the store tests a folder on disk that cleans up after itself and one fixed set of values
 * to write and check. WriteSamples picks the setter by the type held in each Sample, and
 * ExpectSample picks the getter the same way, so the two must cover the same kinds.
 */
#pragma once
// A throw-away folder per test, file helpers, and a table of values that stress every kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/save/MemoryPreferenceStore.h"

namespace eng::test {

class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel runs apart and the counter keeps folders within one
        // process apart. Process 12 running a test named Keys/0 first gets
        // checkpoint-store-12-1-Keys_0.
        static int count = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "checkpoint-store-" + std::to_string(::getpid()) + "-" + std::to_string(++count) +
                           "-" + (info ? info->name() : "x");
        for (char& c : name) c = c == '/' ? '_' : c;  // parameterised tests are named "Name/0"
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overloads report failures without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);  // a test may lock it
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file is closed when the statement
// ends. The folder must exist.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Sample {
    std::string key;
    MemoryPreferenceStore::Value value;
};

inline const std::vector<Sample>& Samples() {
    using F = std::numeric_limits<float>;
    // The values catch lossy storage: 1/3 has no short decimal form, and withNul is given its
    // length of 3 because a plain literal would stop after the a.
    static const std::vector<Sample> samples = {
        {"moneyCount", std::int32_t{120}},
        {"MoneyCount", std::int32_t{-7}},  // keys differ by case only
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"", std::int32_t{3}},
        {"speed", 2.75f},
        {"third", 1.0f / 3.0f},
        {"tiny", F::denorm_min()},
        {"huge", F::max()},
        {"inf", F::infinity()},
        {"minusInf", -F::infinity()},
        {"nan", F::quiet_NaN()},
        {"minusZero", -0.0f},
        {"name", std::string("Officer Ana")},
        {"empty", std::string()},
        {"unicode", std::string("Zoll \xE2\x9C\x93 \xE7\xA8\x8E\xE9\x96\xA2")},
        {"withNul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    return samples;
}

inline void WriteSamples(PreferenceStore& store) {
    for (const auto& s : Samples()) {
        if (const auto* i = std::get_if<std::int32_t>(&s.value))
            store.SetInt(s.key, *i);
        else if (const auto* f = std::get_if<float>(&s.value))
            store.SetFloat(s.key, *f);
        else
            store.SetString(s.key, std::get<std::string>(s.value));
    }
}

// A NaN only needs to stay a NaN; -0 may come back as 0 (SQLite keeps a zero REAL without its sign).
inline void ExpectSample(const PreferenceStore& store, const Sample& s) {
    SCOPED_TRACE("key \"" + s.key + "\"");
    EXPECT_TRUE(store.HasKey(s.key));
    if (const auto* i = std::get_if<std::int32_t>(&s.value)) {
        // No int or float sample is 42 and no text is "default", so a value lost or stored under
        // another kind cannot pass.
        EXPECT_EQ(store.GetInt(s.key, 42), *i);
    } else if (const auto* f = std::get_if<float>(&s.value)) {
        const float got = store.GetFloat(s.key, 42.0f);
        // NaN is unequal to itself, so EXPECT_EQ would fail on a right answer; for zeros it
        // ignores the sign.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            EXPECT_EQ(got, *f);
        }
    } else {
        EXPECT_EQ(store.GetString(s.key, "default"), std::get<std::string>(s.value));
    }
}

inline void ExpectSamples(const PreferenceStore& store) {
    for (const auto& s : Samples()) ExpectSample(store, s);
}

}  // namespace eng::test
