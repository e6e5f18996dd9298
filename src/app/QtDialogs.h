#pragma once

#include "frame/Dialogs.h"

// The program's questions on Qt's standard dialogs, owned by the active window.
class QtDialogs final : public Dialogs {
  public:
    std::optional<QString> askOpenFile(const FileRequest& request) override;
    std::optional<QStringList> askOpenFiles(const FileRequest& request) override;
    std::optional<QString> askSaveFile(const FileRequest& request) override;
    std::optional<QString> askFolder(const FileRequest& request) override;
    std::optional<qint32> askColor(qint32 initial) override;
    // Qt's font dialog has no colour: a colour button sits under it.
    std::optional<FontChoice> askFont(const FontChoice& initial) override;
};
