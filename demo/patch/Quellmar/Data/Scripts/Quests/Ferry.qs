quest ferry
  on load: restore ferry_state
  on arrive harbour: if ferry_state == waiting then start ferry
end
