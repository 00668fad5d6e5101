#pragma once
// The pages above the monetisation layer that the ad manager opens: the rating and sharing
// prompts and the follow-button bar. They register one object of this kind with
// AdManager::RegisterEngagementPages when they exist.

namespace monetisation {

class EngagementPages {
 public:
  virtual ~EngagementPages() = default;
  virtual void OpenRatePage() = 0;
  virtual void OpenSharePage() = 0;
  virtual void OpenSocialBtns() = 0;
  virtual void CloseSocialBtns() = 0;
};

}  // namespace monetisation
