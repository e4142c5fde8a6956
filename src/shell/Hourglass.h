#pragma once

#include <functional>

// The screen's mouse pointer as the program sets it, and the wait pointer held for the length of a
// long operation:
//     Hourglass wait;   // hourglass until the end of the scope
// The core only keeps the shape; the user interface installs a hook that shows it.
class Hourglass {
public:
    enum Shape : int { Default = 0, Arrow = 1, Wait = 11 };

    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

    static int MousePointer();
    static void SetMousePointer(int shape);
    // Called with the new shape whenever it changes; an empty hook shows nothing.
    static void SetPointerHook(std::function<void(int)> hook);

private:
    int m_saved;
};
