/*
 * Files the two stored classes, each through one FileFields overload for both directions, so
 * reading and writing cannot differ in field order.
 */
#include "ferrana/model/db_object.h"

#include "ferrana/model/filing.h"

static void FileFields(auto& file, Is<CTQDbObject> auto& object) { FileBaseBlock(file, object); }

void CTQDbObject::RegisterClass() { RegisterStoredClass<CTQDbObject>("CTQDBOBJECT"); }
ErrorStatus CTQDbObject::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }
void CTQDbObject::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

static void FileFields(auto& file, Is<CFrameData> auto& frame) {
  // A head that gives 0, after an error or for a record without fields, leaves the ids untouched.
  if (FileRecordHead(file, frame)) file.List(frame.ids);
}

void CFrameData::RegisterClass() { RegisterStoredClass<CFrameData>("CFRAMEDATA"); }
ErrorStatus CFrameData::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }
void CFrameData::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }
