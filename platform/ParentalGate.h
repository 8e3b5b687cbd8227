#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform {

// The question a grown-up answers before the game leads anywhere outside itself: a product of two
// numbers from 6 to 9 plus a number from 64 to 99 ("7 × 8 + 73"), typed on a number pad. The
// answers are three digits, from 100 to 180; no answer is asked twice in a row, and a second wrong
// answer closes the gate, so young children get through neither by tapping around nor by
// replaying an answer they saw typed.
class ParentalGate {
public:
    enum class Result { Passed, Wrong, Closed, Incomplete };
    static constexpr int kMaxDigits = 3;
    static constexpr int kWrongAnswersAllowed = 1;

    // `seed` picks the questions (tests give a fixed one).
    explicit ParentalGate(uint32_t seed = std::random_device{}());

    // A fresh question with an empty answer and no wrong answers counted.
    void reset();
    // "7 × 8 + 73"
    std::string question() const;
    int left() const { return m_left; }
    int right() const { return m_right; }
    int added() const { return m_added; }
    int answer() const { return m_left * m_right + m_added; }
    // The digits typed so far (at most three).
    const std::string& typed() const { return m_typed; }
    void typeDigit(int digit);
    void erase();
    // Checks the answer: Passed; Wrong (a new question comes); Closed (the second wrong answer
    // since reset(): the gate is to be left); or Incomplete (nothing typed).
    Result submit();
    // Whether the last submit was wrong (until the next digit is typed).
    bool lastWasWrong() const { return m_wrong; }

private:
    void ask();
    std::mt19937 m_random;
    int m_left = 0;
    int m_right = 0;
    int m_added = 0;
    int m_wrongAnswers = 0;
    std::string m_typed;
    bool m_wrong = false;
};

} // namespace platform
