#include "storage/mdlStorage.h"

#include <QFileInfo>

#include "frame/Trace.h"
#include "storage/AnsiCodePage.h"
#include "storage/PropertySetWriter.h"
#include "storage/StgError.h"

namespace mdlStorage {

namespace {
const QString SummaryStream = QStringLiteral("\005SummaryInformation");
const QString DocumentSummaryStream = QStringLiteral("\005DocumentSummaryInformation");

void writeWhole(Storage& stg, const QString& name, const QByteArray& bytes) {
    Stream stream = stg.CreateStream(name);
    stream.SetSize(0);  // replaces a set that was there
    stream.WriteBuf(bytes);
}
}  // namespace

Storage CreateFileStorage(const QString& fileName, bool createPropSets, bool ansiPropSets,
                          bool overwrite) {
    Trace trace(fileName, createPropSets, ansiPropSets, overwrite);
    if (!overwrite && QFileInfo::exists(fileName)) return Storage(CompoundFile::open(fileName));

    auto file = std::make_shared<CompoundFile>(fileName);
    Storage root(file);
    if (createPropSets && !CreatePropertySets(root, ansiPropSets))
        throw StgError::make(StgError::Fail, QStringLiteral("Pelora.mdlStorage"),
                             QStringLiteral("propriétés du document non créées"));
    file->save();
    return root;
}

Storage OpenFileStorage(const QString& fileName) {
    Trace trace(fileName);
    return Storage(CompoundFile::open(fileName));
}

bool CreatePropertySets(Storage& stg, bool ansi) {
    Trace trace(ansi);
    const quint16 codePage = ansi ? AnsiCodePage::CodePage : PropertySetWriter::UnicodeCodePage;
    try {
        writeWhole(stg, SummaryStream,
                   PropertySetWriter::emptySets({PropertySetWriter::SummaryInformation}, codePage));
        writeWhole(stg, DocumentSummaryStream,
                   PropertySetWriter::emptySets({PropertySetWriter::DocumentSummaryInformation,
                                                 PropertySetWriter::UserDefinedProperties},
                                                codePage));
    } catch (const PeloramaError&) {
        return false;
    }
    return true;
}

QString ErrorMessage(qint32 code) {
    return StgError::message(code);
}

}  // namespace mdlStorage
