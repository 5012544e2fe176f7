/*
 * Writes and reads one kept font read as a record of the kept-reads file: the request as asked,
 * two optional file stamps, the outline file found, the failure text, then a counted list of
 * faces. ReadKeptFontRead takes the fields back in exactly the order WriteKeptFontRead puts them,
 * so the two must change together.
 */
#include "catalogue/KeptFontReadCoding.h"

namespace catalogue {

namespace {

// The least bytes a face record takes: seven empty texts and the numbers.
constexpr std::size_t kMinFaceBytes = 7 * 4 + 2 + 2 + 1 + 4 + 1 + 1 + 1;

// Seven texts, each a 4-byte length plus two bytes per unit, then 12 bytes of numbers and flags;
// with every text empty this is the 40 bytes of kMinFaceBytes.
void WriteFace(TKeptBytesWriter& out, const fontfile::TGeneralFontInfoItem& face)
{
    out.Text(face.FaceFullName());
    out.Text(face.PreferredFamily());
    out.Text(face.RegistryName());
    out.Text(face.FamilyName());
    out.Text(face.PreferredSubfamily());
    out.Text(face.StyleName());
    out.Text(face.FullName());
    out.U16(face.FsSelection());
    out.U16(face.WeightClass());
    out.Bool(face.Italic());
    out.I32(face.GdiTypeBits());
    out.Bool(face.IsRegular());
    out.Bool(face.IsSymbol());
    out.U8(face.FontKind());
}

// Mirrors WriteFace field by field; on damaged bytes the reader hands back zeros and empty texts,
// so the face is filled but meaningless until in.Ok() is checked.
void ReadFace(TKeptBytesReader& in, fontfile::TGeneralFontInfoItem& face)
{
    face.SetFaceFullName(in.Text16());
    face.SetPreferredFamily(in.Text16());
    face.SetRegistryName(in.Text16());
    face.SetFamilyName(in.Text16());
    face.SetPreferredSubfamily(in.Text16());
    face.SetStyleName(in.Text16());
    face.SetFullName(in.Text16());
    face.SetFsSelection(in.U16());
    face.SetWeightClass(in.U16());
    face.SetItalic(in.Bool());
    face.SetGdiTypeBits(in.I32());
    face.SetIsRegular(in.Bool());
    face.SetIsSymbol(in.Bool());
    face.SetFontKind(in.U8());
}

} // namespace

void WriteKeptFontRead(TKeptBytesWriter& out, const TKeptFontRead& kept)
{
    out.Bytes(kept.Asked.FirstFile);
    out.Bytes(kept.Asked.SecondFile);
    out.U8(static_cast<std::uint8_t>(kept.Asked.KindHint));
    out.Stamp(kept.FirstStamp);
    out.Stamp(kept.SecondStamp);
    out.Bytes(kept.SecondFile);
    out.Bytes(kept.Result.FailureText);
    out.U32(static_cast<std::uint32_t>(kept.Result.Items.Count()));
    for (std::size_t i = 0; i < kept.Result.Items.Count(); ++i)
        WriteFace(out, kept.Result.Items[i]);
}

TKeptFontRead ReadKeptFontRead(TKeptBytesReader& in)
{
    TKeptFontRead kept;
    kept.Asked.FirstFile = in.Bytes();
    kept.Asked.SecondFile = in.Bytes();
    // A hint above Type1 marks the bytes as damaged; the cast below still happens, so only in.Ok()
    // tells the result apart.
    const std::uint8_t hint = in.U8();
    if (hint > static_cast<std::uint8_t>(fontfile::TFontKindHint::Type1))
        in.Fail();
    kept.Asked.KindHint = static_cast<fontfile::TFontKindHint>(hint);
    kept.FirstStamp = in.OptionalStamp();
    kept.SecondStamp = in.OptionalStamp();
    kept.SecondFile = in.Bytes();
    kept.Result.FailureText = in.Bytes();
    // Rejects a face count the remaining bytes could not hold before any face is added: 1000 faces
    // with 2000 bytes left fails, since 2000 / 40 is 50.
    const std::uint32_t faces = in.Count(kMinFaceBytes);
    // Stops at the first damage, but a face that failed part-way is already added, so the list can
    // be partial.
    for (std::uint32_t i = 0; i < faces && in.Ok(); ++i)
        ReadFace(in, kept.Result.Items.Add());
    return kept;
}

} // namespace catalogue
