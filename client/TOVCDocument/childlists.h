// The rows a document hands out as lists: its approvers, actions, workflow steps and comments.
#pragma once

#include "client/TOVCDocument/actions.h"
#include "client/TOVCDocument/approvals.h"
#include "client/TOVCDocument/comments.h"
#include "client/TOVCDocument/workflowsteps.h"
