/*
 * Folds five separate reports about a window into one answer, seen(). Each setter goes through
 * set(), which compares seen() before and after the write: a window covered while its display is
 * off stores the new state but returns false.
 */
#include "app/QvSight.h"

bool QvSight::set(bool &state, bool value)
{
    const bool before = seen();
    state = value;
    return seen() != before;
}

bool QvSight::setExposed(bool exposed)
{
    return set(m_exposed, exposed);
}

bool QvSight::setCovered(bool covered)
{
    return set(m_covered, covered);
}

bool QvSight::setHostViewable(bool viewable)
{
    return set(m_hostViewable, viewable);
}

bool QvSight::setDisplayOff(bool off)
{
    return set(m_displayOff, off);
}

bool QvSight::setPoweredDown(bool poweredDown)
{
    return set(m_poweredDown, poweredDown);
}

bool QvSight::apply(const HostWindow::SightChange &change, HostWindow::Handle window)
{
    using Kind = HostWindow::SightChange::Kind;
    switch (change.kind) {
    case Kind::Covered:
    case Kind::Uncovered:
        // Handle 0 matches nothing, so a change naming window 0 is not taken for this one.
        if (window == 0 || change.window != window)
            return false;
        return setCovered(change.kind == Kind::Covered);
    case Kind::DisplayOff:
    case Kind::DisplayOn:
        return setDisplayOff(change.kind == Kind::DisplayOff);
    case Kind::None:
        break;
    }
    return false;
}
