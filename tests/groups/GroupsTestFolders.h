#pragma once

// Folders and font files the group tests build in the scratch folder of the isolated
// environment.

#include <QString>

namespace groupstest {

// A fresh, empty folder below the scratch folder (no trailing "/").
QString FreshFolder(const QString& name);
// Creates folder and its parents.
void MakeFolder(const QString& folder);
// Writes a small file.
void WriteFile(const QString& path, const QByteArray& bytes);
// A system font copied to folder/name; empty (the test skips) when the system lacks it.
QString CopyOfSystemFont(const QString& systemFont, const QString& folder, const QString& name);
// The system's DejaVu fonts.
QString DejaVu(const char* fileName);
// The isolated Trash's files folder.
QString TrashFiles();

} // namespace groupstest
