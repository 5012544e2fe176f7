#pragma once

// A catalogue face for one face of a read request, as the Browse list makes it.

#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"

#include <QString>

#include <memory>

namespace cli {

// The record's names, weight, style and kind and the face's files, into a face made for it.
void FillFaceItem(catalogue::TFontItem& item, const QString& file, const QString& secondFile,
                  const fontfile::TGeneralFontInfoItem& record);

// faceIndex: the face's place in its file's read result.
std::unique_ptr<catalogue::TFontItem> FaceItemOfRecord(const QString& file, const QString& secondFile,
                                                       const fontfile::TGeneralFontInfoItem& record, int faceIndex);

} // namespace cli
