/*
 * Records the PagedTarget calls as log lines and keeps the last sheet begun. When a failure is
 * set, beginDoc returns it and logs nothing.
 */
#include "platform/recording_paged_target.h"

namespace nv::platform {

RecordingPagedTarget::RecordingPagedTarget(const DeviceCaps& caps) : canvas_(caps) {}

bool RecordingPagedTarget::beginDoc(const Sheet& s, Failure& failed) {
  if (failure) {
    failed = *failure;
    return false;
  }
  sheet = s;
  log.push_back("BeginDoc");
  return true;
}

void RecordingPagedTarget::newPage() { log.push_back("NewPage"); }

void RecordingPagedTarget::endDoc() { log.push_back("EndDoc"); }

}  // namespace nv::platform
