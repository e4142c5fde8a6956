#include "shell/Hourglass.h"

namespace {

int &pointer()
{
    static int shape = Hourglass::Default;
    return shape;
}

std::function<void(int)> &hook()
{
    static std::function<void(int)> h;
    return h;
}

}  // namespace

Hourglass::Hourglass() : m_saved(pointer())
{
    SetMousePointer(Wait);
}

Hourglass::~Hourglass()
{
    SetMousePointer(m_saved);
}

int Hourglass::MousePointer()
{
    return pointer();
}

void Hourglass::SetMousePointer(int shape)
{
    pointer() = shape;
    if (hook())
        hook()(shape);
}

void Hourglass::SetPointerHook(std::function<void(int)> h)
{
    hook() = std::move(h);
    if (hook())
        hook()(pointer());
}
