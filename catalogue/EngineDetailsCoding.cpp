/*
 * Writes engine face details, and a kept entry made of a face key, two stamps and those details,
 * to the kept-reads stream, and reads them back. Each reader must take the same fields, in the
 * same order and widths, as its writer; a change on one side alone misreads everything after it.
 */
#include "catalogue/EngineDetailsCoding.h"

#include "catalogue/TableDetailsCoding.h"

namespace catalogue {

void WriteEngineDetails(TKeptBytesWriter& out, const TEngineFaceDetails& details)
{
    // The table details come first, in the encoding of TableDetailsCoding.
    WriteTableDetails(out, details.Tables);
    out.U8(details.FontKind);
    out.Bool(details.NotDisplayable);
    out.Bool(details.Measured);
    out.I32(details.CellHeight);
    out.I32(details.InternalLeading);
    out.I32(details.HeightRatio);
}

TEngineFaceDetails ReadEngineDetails(TKeptBytesReader& in)
{
    TEngineFaceDetails details;
    details.Tables = ReadTableDetails(in);
    details.FontKind = in.U8();
    details.NotDisplayable = in.Bool();
    details.Measured = in.Bool();
    details.CellHeight = in.I32();
    details.InternalLeading = in.I32();
    details.HeightRatio = in.I32();
    return details;
}

// The face key (files, full name, type bits, face index, load flags) comes before the two stamps
// and the details.
void WriteKeptEngineDetails(TKeptBytesWriter& out, const TEngineDetailsStore::TEntry& entry)
{
    out.Text(entry.Of.FontFile);
    out.Text(entry.Of.SecondFile);
    out.Text(entry.Of.FullName);
    out.I32(entry.Of.GdiTypeBits);
    out.I32(entry.Of.FaceIndex);
    out.U8(entry.Of.LoadFlags);
    out.Stamp(entry.ReadUnder.First);
    out.Stamp(entry.ReadUnder.Second);
    WriteEngineDetails(out, entry.Read);
}

// Field-by-field mirror of WriteKeptEngineDetails; on damaged input the caller has to check the
// reader afterwards.
TEngineDetailsStore::TEntry ReadKeptEngineDetails(TKeptBytesReader& in)
{
    TEngineDetailsStore::TEntry entry;
    entry.Of.FontFile = in.Text();
    entry.Of.SecondFile = in.Text();
    entry.Of.FullName = in.Text();
    entry.Of.GdiTypeBits = in.I32();
    entry.Of.FaceIndex = in.I32();
    entry.Of.LoadFlags = in.U8();
    entry.ReadUnder.First = in.Stamp();
    entry.ReadUnder.Second = in.OptionalStamp();
    entry.Read = ReadEngineDetails(in);
    return entry;
}

} // namespace catalogue
