#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QtGlobal>
#include <optional>

// What a slide keeps beyond its background, texts and cursor, such as the click that
// made it. A default value holds nothing, and a slide holding nothing stores nothing.
//
// Data a later version of the program wrote and this one cannot read is kept as it was
// read, so that saving the tour gives it back unchanged: records of kinds unknown here,
// or a whole block of a version too new to read.
class SlideExtras {
  public:
    // The mouse buttons, numbered as the system's mouse events number them.
    enum class Button : quint16 { Left = 1, Right = 2, Middle = 4 };

    // A click in capture mode: where, in slide coordinates, and with which button.
    struct Click {
        QPoint at;
        Button button = Button::Left;
        friend bool operator==(const Click&, const Click&) = default;
    };

    // A record of a kind this program does not know, as it was read.
    struct Record {
        quint16 kind = 0;
        QByteArray bytes;
        friend bool operator==(const Record&, const Record&) = default;
    };

    bool isEmpty() const { return *this == SlideExtras(); }

    const std::optional<Click>& click() const { return m_click; }
    void setClick(const std::optional<Click>& click) { m_click = click; }

    // Records of unknown kinds, in the order they were read.
    const QList<Record>& otherRecords() const { return m_other; }
    void addOtherRecord(const Record& record) { m_other.append(record); }

    // The whole block of a version too new to read; a value holding one holds nothing
    // else.
    const QByteArray& newerBlock() const { return m_newer; }
    static SlideExtras keptNewer(const QByteArray& block) {
        SlideExtras extras;
        extras.m_newer = block;
        return extras;
    }

    friend bool operator==(const SlideExtras&, const SlideExtras&) = default;

  private:
    std::optional<Click> m_click;
    QList<Record> m_other;
    QByteArray m_newer;
};
