#pragma once

#include <cstdint>

// What drawing a metafile may cost, in units of about a nanosecond of processor time on the
// machines the program runs on. Every record is priced before it is painted (what it fills, strokes,
// lays out and copies); the first price that passes what is left refuses the picture, so a file
// costs no more than its allowance whatever it asks for.
namespace platform::metafile {

class DrawBudget {
public:
    explicit DrawBudget(std::int64_t allowance) : m_left(allowance < 0 ? 0 : allowance) {}

    // Takes the units from what is left; false, with the budget spent, when they are more than that
    // (or no number a price can be).
    bool charge(std::int64_t units)
    {
        if (m_spent || units < 0 || units > m_left) {
            m_spent = true;
            return false;
        }
        m_left -= units;
        return true;
    }
    bool spent() const { return m_spent; }
    std::int64_t left() const { return m_spent ? 0 : m_left; }

private:
    std::int64_t m_left;
    bool m_spent = false;
};

}  // namespace platform::metafile
