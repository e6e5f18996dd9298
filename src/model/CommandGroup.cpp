#include "model/CommandGroup.h"

CommandGroup::CommandGroup(Tour& tour, const QString& text) : TourCommand(tour, text) {}

QString CommandGroup::apply() {
    QString focus;
    size_t done = 0;
    try {
        for (; done < m_parts.size(); ++done) {
            const QString key = m_parts[done]->doIt();
            if (focus.isEmpty()) focus = key;
        }
    } catch (...) {
        while (done > 0) m_parts[--done]->undoIt();
        throw;
    }
    return focus;
}

QString CommandGroup::revert() {
    QString focus;
    size_t left = m_parts.size();
    try {
        while (left > 0) focus = m_parts[--left]->undoIt();
    } catch (...) {
        for (++left; left < m_parts.size(); ++left) m_parts[left]->doIt();
        throw;
    }
    return focus;
}
