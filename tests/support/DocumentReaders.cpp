#include "DocumentReaders.h"

#include <QDebug>
#include <QJsonDocument>
#include <QProcess>

QJsonObject readWith(const QString& script, const QString& path) {
    QProcess p;
    // Debian's interpreter: a python3 earlier on PATH may not see Debian's modules.
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("TRAMONDA_TEST_TOOLS") + u'/' + script, path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString readPdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
