#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "capture/CapturePlatformFactory.h"
#include "model/StdFont.h"

class CaptureKeyEdit;
class CapturePlatform;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RtfCtrl;
class SpinStepper;
class Tour;

// The tour's settings: name, description, capture size (only while the tour has no
// slide), default colours and default font; and two of the program's capture choices
// (capture on each click, propose the step text). OK writes every setting back and marks
// the tour modified, even when nothing changed; Cancel, Esc and the close box change
// nothing.
//
//     frmOptions options(*CurrentTour, this);
//     options.exec();
class frmOptions : public QDialog {
    Q_OBJECT
  public:
    // The capture size reaches up to screenSize; by default the size of the owner's screen.
    explicit frmOptions(Tour& tour, QWidget* owner = nullptr, QSize screenSize = {});
    ~frmOptions() override;

    // The text the font sample starts with.
    static QString sampleText();

    // Whether the desktop's accessibility answers: without it no step text can be
    // proposed, and its check box is greyed with a tool tip that says why.
    void setStepTextAvailable(bool available);
    // Where the desktop cannot do it, the item is greyed and its tool tip says why.
    void setStepTextUnavailable(const QString& reason);
    void setClickCaptureUnavailable(const QString& reason);
    // Where a chosen capture key is tried: the desktop's, unless a test gives its own.
    using PlatformSource = std::function<std::unique_ptr<CapturePlatform>()>;
    void setPlatformSource(PlatformSource source) { m_platformSource = std::move(source); }

  private:
    void captureKeyChosen(const QString& xName);
    struct SizeOption {
        QRadioButton* button;
        int sizeX;  // 0 for the custom size
        int sizeY;
    };

    void buildWidgets();
    void Form_Load();
    void selectSizeOption(QRadioButton* option);
    void presetClicked(const SizeOption& option);
    void customClicked();
    // The custom size's fields in place of the labels, or the labels back.
    void showSizeFields(bool shown);
    void colorClicked(qint32& color, QFrame* swatch);
    void cmdFont_Click();
    void OKButton_Click();

    void showSwatch(QFrame* swatch, qint32 color);
    void showSampleFont();
    QSize chosenSize() const;

    Tour& m_tour;
    QSize m_screenSize;
    std::shared_ptr<int> m_spinChanges;
    StdFont m_font;
    std::optional<QColor> m_textColor;
    qint32 m_noteColor = 0;
    qint32 m_balloonColor = 0;
    qint32 m_bkColor = 0;

    QLineEdit* txtName = nullptr;
    QPlainTextEdit* TxtDescription = nullptr;
    QRadioButton* opt480 = nullptr;
    QRadioButton* opt640 = nullptr;
    QRadioButton* opt800 = nullptr;
    QRadioButton* OptPerso = nullptr;
    QList<SizeOption> m_sizeOptions;
    SpinStepper* UpDnHoriz = nullptr;
    SpinStepper* UpDnVert = nullptr;
    QLabel* LblHoriz = nullptr;
    QLabel* LblVert = nullptr;
    QFrame* pictNoteColor = nullptr;
    QFrame* pictBallColor = nullptr;
    QFrame* pictBkgdColor = nullptr;
    RtfCtrl* rtfSample = nullptr;
    QCheckBox* chkAChaqueClic = nullptr;
    QCheckBox* chkTexteAuto = nullptr;
    CaptureKeyEdit* txtCaptureKey = nullptr;
    QString m_captureKey;  // the key chosen, written on OK
    PlatformSource m_platformSource = &CapturePlatformFactory::create;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
