// Stands in for libFuzzer in the normal build: feeds every file of the folders
// given (or single files) to the target once, so the committed corpus is a
// regression test that needs no clang build.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

namespace {

bool correr(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        return false;
    }
    const QByteArray b = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    int archivos = 0;
    for (int i = 1; i < argc; ++i) {
        const QString ruta = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(ruta);
        if (info.isDir()) {
            const QStringList nombres = QDir(ruta).entryList(QDir::Files, QDir::Name);
            for (const QString& n : nombres) {
                if (!correr(QDir(ruta).filePath(n))) return 1;
                ++archivos;
            }
        } else {
            if (!correr(ruta)) return 1;
            ++archivos;
        }
    }
    // an empty or missing corpus would make the test pass without running anything
    if (archivos == 0) {
        std::fprintf(stderr, "no corpus files\n");
        return 1;
    }
    std::printf("%d inputs ran\n", archivos);
    return 0;
}
