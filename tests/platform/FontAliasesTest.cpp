#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/FontAliases.h"

namespace {

// The family fontconfig gives for a font name under a configuration file.
QString match(const QString& configFile, const QString& family) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", configFile);
    p.setProcessEnvironment(env);
    p.start("fc-match", {"-f", "%{family[0]}", family});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(FontAliases, TheFontsAskedForResolveToMetricCompatibleOnes) {
    QTemporaryDir dir;
    const QByteArray before = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", "/somewhere/else.conf");  // a file of the user's own is kept
    const QString file = FontAliases::Install(dir.filePath("QylCMA"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(qgetenv("FONTCONFIG_FILE"), "/somewhere/else.conf");
    if (before.isEmpty())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", before);

    EXPECT_EQ(match(file, "Arial"), "Liberation Sans");
    EXPECT_EQ(match(file, "Tahoma"), "Tahoma");
    EXPECT_EQ(match(file, "Verdana"), "DejaVu Sans");
    // The rest of the Wine fonts stay out: Courier is not one of its bitmap faces.
    EXPECT_NE(match(file, "Courier"), "Courier");
}
