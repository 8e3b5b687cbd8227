/*
 * Builds arithmetic questions, collects the typed digits and judges the answer. The constructor,
 * reset and each wrong submit go through ask, which draws new numbers and empties the typed
 * digits.
 */
#include "platform/ParentalGate.h"

namespace platform {

ParentalGate::ParentalGate(uint32_t seed) : m_random(seed) { ask(); }

void ParentalGate::ask()
{
    std::uniform_int_distribution<int> factor(6, 9);
    std::uniform_int_distribution<int> addend(64, 99);
    // Before the first question all three numbers are 0, so previous is 0 and no draw can equal
    // it: the smallest answer is 6 * 6 + 64 = 100.
    int previous = answer();
    // Never the same answer twice in a row: a wrong answer, or the gate opened again, always
    // wants a different number.
    do {
        m_left = factor(m_random);
        m_right = factor(m_random);
        m_added = addend(m_random);
    } while (answer() == previous);
    m_typed.clear();
}

void ParentalGate::reset()
{
    m_wrong = false;
    m_wrongAnswers = 0;
    ask();
}

std::string ParentalGate::question() const
{
    return std::to_string(m_left) + " \u00d7 " + std::to_string(m_right) + " + " + std::to_string(m_added);
}

void ParentalGate::typeDigit(int digit)
{
    if (digit < 0 || digit > 9 || int(m_typed.size()) >= kMaxDigits) return;
    m_wrong = false;
    m_typed.push_back(char('0' + digit));
}

void ParentalGate::erase()
{
    if (!m_typed.empty()) m_typed.pop_back();
}

ParentalGate::Result ParentalGate::submit()
{
    // An empty answer costs no attempt, and std::stoi would throw on it.
    if (m_typed.empty()) return Result::Incomplete;
    if (std::stoi(m_typed) == answer()) {
        m_wrong = false;
        return Result::Passed;
    }
    m_wrong = true;
    ask();
    return ++m_wrongAnswers > kWrongAnswersAllowed ? Result::Closed : Result::Wrong;
}

} // namespace platform
