#!/usr/bin/env python3
"""Writes the drift bottle texts the game packages: "Config/drift_bottle_message" (the messages a
new player's bottle list starts with) and "Config/drift_bottle_context" (the texts of messages the
game makes itself when the sea brings nothing back). Written for the game; the same files every run.

    python3 tools/content/gen_bottle_texts.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Config")

# (id, days before 2026-01-01, region, text): ids 0 and below are never used by the server.
DEFAULTS = [
    (-100, 3, "", "Welcome aboard! Fill your bottle with stars and send a note out to sea."),
    (-101, 1, "", "Every bottle you pick up was written by another word lover. Be kind in yours!"),
]

CONTENT = [
    "Today I found a seven-letter word on my first try. Good luck with yours!",
    "Take a deep breath. The next word is always hiding in plain sight.",
    "Hello from across the water! Keep spinning those letters.",
    "I almost gave up on a level yesterday, then the answer just popped out.",
    "Whoever finds this: have a lovely day and a full bottle of stars.",
    "Tip from a stranger: try the short words first, the long ones follow.",
    "Sending a little sunshine your way. Happy puzzling!",
    "My favourite word this week was LANTERN. What is yours?",
    "A cup of tea and a few levels: the best way to end a day.",
    "You are doing great. One letter at a time!",
]

BASE = 1767225600  # 2026-01-01 00:00 UTC


def message(mid, days, region, text):
    return {"messageInfo": {"id": mid, "time": BASE - days * 86400, "country": region,
                            "message": text, "userId": ""}}


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "drift_bottle_message.json"), "w", encoding="utf-8") as f:
        json.dump({"list": [message(*m) for m in DEFAULTS]}, f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "drift_bottle_context.json"), "w", encoding="utf-8") as f:
        json.dump({"content": CONTENT}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
