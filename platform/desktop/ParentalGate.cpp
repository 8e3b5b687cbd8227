/*
 * Poses a random multiplication question, collects up to two typed digits and checks them, with
 * ask() picking the factors and clearing the answer for the constructor, reset() and a wrong
 * submit.
 */
#include "platform/desktop/ParentalGate.h"

namespace platform {

ParentalGate::ParentalGate(uint32_t seed) : m_random(seed) { ask(); }

void ParentalGate::ask()
{
    std::uniform_int_distribution<int> factor(6, 9);
    // Both members start at 6, so the first question is never 6 × 6. Order counts: 8 × 7 may
    // follow 7 × 8.
    int left = m_left, right = m_right;
    // Never the same question twice in a row, so a wrong answer always brings a new one.
    while (left == m_left && right == m_right) {
        left = factor(m_random);
        right = factor(m_random);
    }
    m_left = left;
    m_right = right;
    m_typed.clear();
}

void ParentalGate::reset()
{
    m_wrong = false;
    ask();
}

std::string ParentalGate::question() const
{
    return std::to_string(m_left) + " \u00d7 " + std::to_string(m_right);
}

void ParentalGate::typeDigit(int digit)
{
    // Products run from 36 to 81, so two digits are enough.
    if (digit < 0 || digit > 9 || m_typed.size() >= 2) return;
    m_wrong = false;
    m_typed.push_back(char('0' + digit));
}

void ParentalGate::erase()
{
    if (!m_typed.empty()) m_typed.pop_back();
}

ParentalGate::Result ParentalGate::submit()
{
    if (m_typed.empty()) return Result::Incomplete;
    if (std::stoi(m_typed) == m_left * m_right) {
        m_wrong = false;
        return Result::Passed;
    }
    m_wrong = true;
    ask();
    return Result::Wrong;
}

} // namespace platform
