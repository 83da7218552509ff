// A caller's list of element records, whatever their class, as the list editor works on it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include "ferrana/cadutil/sections.h"
#include "ferrana/model/section.h"

// A handle: it owns no records, and its copies work on the same list.
class ElementList {
 public:
  template <std::derived_from<CSection> Record>
  ElementList(std::vector<Record>& records) : list_(std::make_shared<ListOf<Record>>(records)) {}

  std::type_index RecordClass() const { return list_->RecordClass(); }
  std::size_t size() const { return list_->size(); }
  CSection& operator[](std::size_t index) const { return list_->At(index); }
  // A record with its constructor's values.
  CSection& Append() const { return list_->Append(); }
  // Room for so many more, so that appending them moves no record.
  void Reserve(std::size_t more) const { list_->Reserve(more); }
  // The records' entities are erased with them.
  void Delete(std::size_t first, std::size_t count) const { list_->Delete(first, count); }
  // Equal chainages keep their order.
  void SortByStake() const { list_->SortByStake(); }

 private:
  struct List {
    virtual ~List() = default;
    virtual std::type_index RecordClass() const = 0;
    virtual std::size_t size() const = 0;
    virtual CSection& At(std::size_t index) = 0;
    virtual CSection& Append() = 0;
    virtual void Reserve(std::size_t more) = 0;
    virtual void Delete(std::size_t first, std::size_t count) = 0;
    virtual void SortByStake() = 0;
  };

  template <class Record>
  struct ListOf final : List {
    explicit ListOf(std::vector<Record>& records) : records(records) {}

    std::type_index RecordClass() const override { return typeid(Record); }
    std::size_t size() const override { return records.size(); }
    CSection& At(std::size_t index) override { return records[index]; }
    CSection& Append() override { return records.emplace_back(); }
    void Reserve(std::size_t more) override { records.reserve(records.size() + more); }
    void Delete(std::size_t first, std::size_t count) override {
      const auto deleted = std::span(records).subspan(first, count);
      EraseAllSectionGraphics(deleted);
      records.erase(records.begin() + first, records.begin() + first + count);
    }
    void SortByStake() override { SortSectionsByStake(records); }

    std::vector<Record>& records;
  };

  std::shared_ptr<List> list_;
};
