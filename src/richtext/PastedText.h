#pragma once

class QMimeData;
class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

// Text that comes into a balloon or a note from the clipboard or a drop, reduced to what
// their rich text keeps. A text copied from another balloon comes as RTF and keeps all
// its formats; text from elsewhere keeps its fonts, sizes, bold, italic, underline,
// strike, colour and paragraph alignment, and loses its pictures, tables, lists, links
// and background; plain text takes the format at the caret.
class PastedText {
  public:
    // The clipboard format the editors add to Qt's own for their selection.
    static constexpr const char* RtfMimeType = "text/rtf";

    // Whether the data holds text. Files, such as a drop from a file manager, are not
    // text: the slide takes them.
    static bool canPaste(const QMimeData& data);

    // Inserts the data's text at the cursor, replacing its selection; false when there was
    // nothing to insert.
    static bool insert(const QMimeData& data, QTextCursor& cursor);

    // The selection as RTF, for the clipboard.
    static void addRtf(QMimeData& data, const QTextCursor& selection);

    // The document's text with only the formats balloon and note texts keep.
    static QTextDocumentFragment keptOf(const QTextDocument& doc);
};
