// The base of everything that is placed along a line by its chainage.
//
// Records are values. A plain copy holds everything, the ids of the drawn entities too: it serves as a dialog's draft
// or to restore a record. CopyFrom makes an independent record, which will be drawn for itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ferrana/model/pair_array.h"
#include "korvo/database/object_id.h"

struct CTQObject {
  CTQPairArray pairs;
};

// Room that the formats keep free. It is filed, and otherwise unused.
struct ReservedFields {
  std::array<double, 10> numbers{};
  std::array<std::int16_t, 10> wholeNumbers{};
  std::array<std::string, 10> texts;
};

struct CSection : CTQObject {
  void CopyFrom(const CSection& other);
  void EraseEntities();
  bool OwnsEntity(KdDbObjectId id) const;

  double stake = 0;   // the chainage in metres; of the start, where the element has a length
  int stakeMark = 0;  // where a broken chain makes a chainage occur twice, 1 means the one after the chain
  std::string name, code;
  KdGePoint3d position;  // of the chainage, on the line
  KdDbObjectIdArray drawnIds;
  ReservedFields reserved;
};

// Gives an element class a CopyFrom that covers its own members too.
template <class Self>
struct ElementRecord : CSection {
  void CopyFrom(const Self& other) {
    CSection section = *this;
    section.CopyFrom(other);
    static_cast<Self&>(*this) = other;
    static_cast<CSection&>(*this) = std::move(section);
  }
};
