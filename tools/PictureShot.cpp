// Takes the screenshot of the "Import Picture" dialog for the docs: a photograph drawn by
// code (SyntheticPhoto, 1600 x 1200, saved as a JPEG like a camera's), opened as the window
// opens a picture, shown with the default choices, and saved as a PNG.
//   quillon-picture-shot OUT.png
#include <QApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "picture/PictureImport.h"
#include "tools/SyntheticPhoto.h"
#include "window/picture/ImportPictureDialog.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-picture-shot OUT.png\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString photo = dir.filePath("lake.jpg");
    QImageWriter writer(photo, "jpeg");
    writer.setQuality(90);
    if (!writer.write(SyntheticPhoto(1600, 1200))) {
        std::fprintf(stderr, "cannot write the photograph\n");
        return 1;
    }
    PictureImport picture = PictureImport::Open(photo.toStdString());
    if (!picture.Ok()) {
        std::fprintf(stderr, "%s\n", picture.ProblemMessage().c_str());
        return 1;
    }
    ImportPictureDialog dialog(std::move(picture), PictureOptions{});
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
    QTest::qWait(200);
    if (!dialog.grab().save(QString::fromLocal8Bit(argv[1]), "png")) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
