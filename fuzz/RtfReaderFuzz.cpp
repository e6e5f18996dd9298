// fuzz-libs: pelorama_richtext Qt6::Gui
// fuzz-seeds: tests/data/rtf
//
// Feeds arbitrary text to the RTF reader. Besides crashes and sanitizer reports it checks
// what must hold for any input: plainText() agrees with the document read() builds, the
// writer's output is 7-bit, and reading that output back gives the same text in the same
// fonts and language and, written again, the same RTF.

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "richtext/RtfLanguage.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "RtfReaderFuzz: %s\n", what);
    std::abort();
}

// The family a format asks for, the document's default where it asks for none.
QString familyOf(const QTextDocument& doc, const QTextCharFormat& format) {
    const QString family = format.fontFamilies().toStringList().value(0).trimmed();
    return family.isEmpty() ? doc.defaultFont().family() : family;
}

// Paragraph by paragraph, the family of every stretch of text as "family*length"; an empty
// paragraph gives the family of its mark, which is what will be typed in it.
QStringList familiesOf(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.length() == 1) {
            out << familyOf(doc, block.charFormat());
            continue;
        }
        QString paragraph, last;
        int length = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString family = familyOf(doc, it.fragment().charFormat());
            if (length > 0 && family != last) {
                paragraph += QStringLiteral("%1*%2 ").arg(last).arg(length);
                length = 0;
            }
            last = family;
            length += it.fragment().length();
        }
        out << paragraph + QStringLiteral("%1*%2").arg(last).arg(length);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Fonts and documents need a GUI application; the fuzzer's own arguments are not Qt's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "RtfReaderFuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString rtf = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    require(RtfReader::plainText(rtf) == doc.toPlainText(), "plainText() differs from read()");

    const QString written = RtfWriter::write(doc);
    for (QChar c : written) require(c.unicode() < 0x80, "writer output is not 7-bit");

    QTextDocument again;
    RtfReader::read(written, &again);
    require(again.toPlainText() == doc.toPlainText(), "text changed through the writer");
    require(familiesOf(again) == familiesOf(doc), "fonts changed through the writer");
    require(RtfLanguage::ofDocument(again) == RtfLanguage::ofDocument(doc),
            "default language changed through the writer");
    require(RtfWriter::write(again) == written, "formatting changed through the writer");
    return 0;
}
