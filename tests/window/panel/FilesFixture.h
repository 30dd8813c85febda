#pragma once
// Files for the load and save flows under test, and answers to the replace-or-combine
// question while it is shown.
#include "res/ResourceIds.h"
#include "window/panel/ReplaceOrCombine.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A raw panel file: the image offset 10 in byte 1, then imageBytes wire bytes of fill.
inline Bytes RawPanelBytes(std::size_t imageBytes, std::uint8_t fill)
{
    Bytes b(10, 0);
    b[1] = 10;
    b.resize(10 + imageBytes, fill);
    return b;
}

// A Windows bitmap file, black where inside says.
template <typename Inside>
void WriteBitmapFile(const std::string& path, int width, int height, Inside inside)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, inside(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    image.save(QString::fromStdString(path), "BMP");
}

// While this lives, the replace-or-combine question is answered as soon as it shows: with
// the button of that id, or with Esc for kEscape.
class AnswerQuestion
{
public:
    static constexpr int kEscape = -100;

    explicit AnswerQuestion(int answer)
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto* question = dynamic_cast<ReplaceOrCombine*>(QApplication::activeModalWidget());
            if (!question) return;
            m_timer.stop();
            ++asked;
            caption = question->windowTitle().toStdString();
            if (answer == kEscape)
                QTest::keyClick(question, Qt::Key_Escape);
            else if (auto* button = qobject_cast<QPushButton*>(question->Controls().Find(answer)))
                button->click();
        });
        m_timer.start();
    }

    int asked = 0;
    std::string caption;

private:
    QTimer m_timer;
};
