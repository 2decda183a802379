#pragma once

class CTrainingInfo;
class vqJson;

// The publish request of an institution, "/around/add_unit", built after its files went up.
namespace vqTrainingUnitRequest {

constexpr int kTagOpening = 0x40;
constexpr int kTagAudition = 0x80;
constexpr int kTagTrial = 0x100;

// The tag sent: audit failed for a public or rejected institution (it is audited again), else waiting;
// then the opening switch and the lesson kinds offered.
int PublishTag(const CTrainingInfo& record, bool opening);
// The body in its fixed member order; the record's tag must already be the one sent.
void Write(CTrainingInfo* record, vqJson* body);

}  // namespace vqTrainingUnitRequest
