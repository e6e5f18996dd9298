#pragma once

#include <QFile>
#include <QString>

#include "frame/GestionErr.h"

// What the error log gained since the watch began: for failures that are only logged.
class LogWatch {
  public:
    LogWatch() : m_start(size()) {}

    QString added() const {
        QFile log(GestionErr::instance().logPath());
        if (!log.open(QIODevice::ReadOnly)) return {};
        log.seek(m_start);
        return QString::fromUtf8(log.readAll());
    }

  private:
    static qint64 size() { return QFile(GestionErr::instance().logPath()).size(); }

    qint64 m_start;
};
