#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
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

    // How long the slide shows when it has a fixed time, in milliseconds.
    static constexpr int MinDisplayTime = 500;
    static constexpr int MaxDisplayTime = 600'000;

    // A rectangle the viewer clicks to go somewhere: another slide (by key), the next
    // slide, or a web address. A slide that waits for a click holds until one of its
    // waiting links is clicked.
    struct Link {
        enum class Target : quint16 { NextSlide = 1, Slide = 2, Web = 3 };
        QRect area;
        Target target = Target::NextSlide;
        QString slideKey;  // for Target::Slide
        QString url;       // for Target::Web
        bool waitForClick = false;
        friend bool operator==(const Link&, const Link&) = default;
    };

    // A frame drawn round a control to draw the eye, optionally dimming the rest.
    struct Highlight {
        QRect area;
        qint32 color = 0x0000FF;  // OLE colour (0x00BBGGRR): red
        int thickness = 3;
        bool dimOutside = false;
        friend bool operator==(const Highlight&, const Highlight&) = default;
    };

    // A rectangle every output shows pixelated; the stored capture keeps its pixels.
    struct HiddenArea {
        static constexpr int DefaultBlockSize = 12;
        QRect area;
        int blockSize = DefaultBlockSize;
        friend bool operator==(const HiddenArea&, const HiddenArea&) = default;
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

    // A fixed display time in milliseconds; none: the automatic timing.
    const std::optional<int>& displayTime() const { return m_displayTime; }
    void setDisplayTime(const std::optional<int>& ms) { m_displayTime = ms; }

    const QList<Link>& links() const { return m_links; }
    void setLinks(const QList<Link>& links) { m_links = links; }
    const QList<Highlight>& highlights() const { return m_highlights; }
    void setHighlights(const QList<Highlight>& highlights) { m_highlights = highlights; }
    const QList<HiddenArea>& hiddenAreas() const { return m_hidden; }
    void setHiddenAreas(const QList<HiddenArea>& areas) { m_hidden = areas; }

    // Whether every output draws the slide's background differently from its stored
    // picture.
    bool marksBackground() const { return !m_highlights.isEmpty() || !m_hidden.isEmpty(); }
    // Whether the slide holds until one of its links is clicked.
    bool waitsForClick() const {
        for (const Link& link : m_links)
            if (link.waitForClick) return true;
        return false;
    }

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
    std::optional<int> m_displayTime;
    QList<Link> m_links;
    QList<Highlight> m_highlights;
    QList<HiddenArea> m_hidden;
    QList<Record> m_other;
    QByteArray m_newer;
};
