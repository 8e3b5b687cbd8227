#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform {

// The question a grown-up answers before the game leads anywhere outside itself: a product of two
// numbers from 6 to 9, typed on a number pad. Young children cannot pass it by tapping around.
class ParentalGate {
public:
    enum class Result { Passed, Wrong, Incomplete };

    // `seed` picks the questions (tests give a fixed one).
    explicit ParentalGate(uint32_t seed = std::random_device{}());

    // A fresh question with an empty answer.
    void reset();
    // "7 × 8"
    std::string question() const;
    int left() const { return m_left; }
    int right() const { return m_right; }
    // The digits typed so far (at most two).
    const std::string& typed() const { return m_typed; }
    void typeDigit(int digit);
    void erase();
    // Checks the answer: Passed, or Wrong (a new question comes), or Incomplete (nothing typed).
    Result submit();
    // Whether the last submit was wrong (until the next digit is typed).
    bool lastWasWrong() const { return m_wrong; }

private:
    void ask();
    std::mt19937 m_random;
    int m_left = 6;
    int m_right = 6;
    std::string m_typed;
    bool m_wrong = false;
};

} // namespace platform
