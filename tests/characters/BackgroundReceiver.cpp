// A second X client for the sending tests: a text editor window that writes what it receives
// to files. Typed text goes to <file> (the editor's whole text after every change); every
// paste appends its formats to <file>.paste as "text/rtf <hex>" and "text/plain <hex>" lines.
// <file>.ready appears once the window is shown.

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

// libxkbcommon-x11 reads atom names with strndup past their end; see BackgroundSendTest.cpp.
extern "C" const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

namespace {

class TReceiver final : public QPlainTextEdit {
public:
    explicit TReceiver(const QString& file) : FFile(file)
    {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { Write(FFile, toPlainText().toUtf8(), false); });
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        QByteArray record;
        for (const char* format : {"text/rtf", "text/plain"})
            if (source->hasFormat(QLatin1String(format)))
                record += QByteArray(format) + ' ' + source->data(QLatin1String(format)).toHex() + '\n';
        Write(FFile + QStringLiteral(".paste"), record, true);
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    static void Write(const QString& name, const QByteArray& bytes, bool append)
    {
        QFile file(name);
        if (file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QString FFile;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    TReceiver editor(file);
    editor.setWindowTitle(QStringLiteral("Receiver"));
    editor.resize(300, 200);
    editor.show();
    editor.activateWindow();
    QTimer::singleShot(300, [&] {
        QFile ready(file + QStringLiteral(".ready"));
        (void)ready.open(QIODevice::WriteOnly);
    });
    return app.exec();
}
