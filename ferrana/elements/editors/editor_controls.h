// What the element editors' forms have in common.
#pragma once

#include "ferrana/elements/editors/code_words.h"
#include "korvo/ui/form.h"

// A drop-down of a code's words. A code without a word selects nothing, and is kept unless an entry is chosen.
template <class Code>
KdUiControl AddCodeChoice(KdUiForm form, int id, const std::string& label, const CodeWords& words, Code& code) {
  return form.choice(id, label, words.words,
                     {[&words, &code] { return words.IndexOf(static_cast<int>(code)); },
                      [&words, &code](int index) { code = static_cast<Code>(words.CodeAt(index)); }});
}

// For a whole-number field over an end's chainage mark, which the records hold as a double.
KdUiBinding<int> WholeMark(double& mark);

// A computed length for a field: to the micrometre, without the noise of its last digits.
std::string ComputedLengthText(double metres);
