#pragma once
// The JSON lines quillon-cli prints with --json for a table, one a row, before the command's
// own object: the objects that carry a "row".
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<QJsonObject> JsonRowLines(const std::string& out)
{
    std::vector<QJsonObject> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (object.contains("row")) rows.push_back(object);
    }
    return rows;
}
